// The C runtime's locale as a localised game sets it for its whole process, for tests of what
// the plug-in reads and writes there. A missing locale fails the test, never skips it: the test
// command (tools/test-all.sh) makes both.
#pragma once

#include <gtest/gtest.h>

namespace testsupport {
// German and Turkish: both write a decimal comma and group thousands; Turkish also folds the
// letter I its own way.
inline constexpr const char* gameLocales[] = {"de_DE.UTF-8", "tr_TR.UTF-8"};

// Switches the process to the locale; fails when it is missing, or when it writes a decimal
// point, which could not show a fault.
testing::AssertionResult useGameLocale(const char* name);
// Back to the "C" locale, in which every test starts.
void useCLocale();
} // namespace testsupport
