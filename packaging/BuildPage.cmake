# Script mode, run by the package target: builds the page that goes into the player's package,
# build/web/vorthmere.html, with the web preset (configured first when it never has been), so
# that the package stays one target.
#   cmake -DSOURCE_DIR=<source> [-DINIH_SOURCE=<inih's folder>] -P BuildPage.cmake
# The page needs the web build's tools: clang-19 for wasm32-wasi, binaryen and Node.js.
if(NOT EXISTS ${SOURCE_DIR}/build/web/CMakeCache.txt)
    set(inih_option)
    if(INIH_SOURCE)
        set(inih_option -DFETCHCONTENT_SOURCE_DIR_INIH=${INIH_SOURCE})
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} --preset web ${inih_option} WORKING_DIRECTORY ${SOURCE_DIR}
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "the web preset cannot be configured, so the package has no page: the page "
                            "needs clang-19 for wasm32-wasi, binaryen and Node.js (see the README)")
    endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build --preset web --target vorthmere_web
                WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "the page (build/web/vorthmere.html) could not be built")
endif()
