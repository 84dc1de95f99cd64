# The DLL in a process whose C runtime locale a localised game has set: the golden settings files
# give the same native calls and the same Vorthmere.log in German and Turkish as in "C", and a
# file with non-breaking spaces is logged as inih reads it there. Included at the end of
# tools/windows_host/CMakeLists.txt, whose Wine settings it uses.
add_executable(vorthmere_wine_locale_log ${tests_dir}/wine_locale_log.cpp)
target_link_libraries(vorthmere_wine_locale_log PRIVATE standin_host_dll native_catalogue)
vorthmere_wine_plugin_program(vorthmere_wine_locale_log)

file(GLOB golden_settings CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/data/settings_reports/*.ini)
list(SORT golden_settings)
foreach(locale German_Germany.1252 Turkish_Turkey.1254)
    add_test(NAME windows.locale.${locale}.golden_files
        COMMAND bash ${tests_dir}/compare_locale_logs.sh ${VORTHMERE_WINE}
                $<TARGET_FILE:vorthmere_wine_locale_log> $<TARGET_FILE:vorthmere> ${locale} ${golden_settings})
    add_test(NAME windows.locale.${locale}.non_breaking_spaces
        COMMAND bash ${tests_dir}/compare_locale_logs.sh ${VORTHMERE_WINE}
                $<TARGET_FILE:vorthmere_wine_locale_log> $<TARGET_FILE:vorthmere> ${locale} --spaces-in-c
                ${tests_dir}/data/non_breaking_spaces.ini)
    set_tests_properties(windows.locale.${locale}.golden_files windows.locale.${locale}.non_breaking_spaces
        PROPERTIES ENVIRONMENT "${wine_env}" LABELS locale TIMEOUT 180)
endforeach()
