/*
 * Switches the whole process's C runtime locale for a test, failing with the command that makes a
 * missing locale and failing on any locale that writes a decimal point.
 */
#include "game_locale.h"

#include <clocale>
#include <cstring>

namespace testsupport {
testing::AssertionResult useGameLocale(const char* name) {
    // The hint takes the first five characters as the input locale: "de_DE.UTF-8" gives "localedef
    // -i de_DE -f UTF-8 de_DE.UTF-8".
    if (!std::setlocale(LC_ALL, name))
        return testing::AssertionFailure()
               << "the locale " << name << " is missing: tools/test-all.sh makes it (localedef -i "
               << std::string(name).substr(0, 5) << " -f UTF-8 " << name << ")";
    if (std::strcmp(std::localeconv()->decimal_point, ".") != 0) return testing::AssertionSuccess();
    // Undone before failing, so a rejected locale does not stay set for what runs next.
    useCLocale();
    return testing::AssertionFailure() << "the locale " << name << " writes a decimal point";
}

void useCLocale() { std::setlocale(LC_ALL, "C"); }
} // namespace testsupport
