// Vorthmere.log through whole sessions of the loaded plug-in, each in a fresh process and folder.
// The expected logs are written out in full; the clock's digits, the version line's commit and
// the folder's name are made constant before comparing.
#include "fresh_process.h"
#include "plugin_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

using namespace session;

namespace {
// Reads the log from the working folder in binary mode, so any carriage returns stay in the text.
// A missing log yields an empty string.
std::string readLog() {
    std::ifstream in("Vorthmere.log", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The log with its variable parts made constant, line by line: times, the commit, the folder.
std::string normalisedLog() {
    // The version number and the parenthesised commit both vary between builds, so both are
    // replaced together.
    const std::regex version(R"(Vorthmere [0-9.]+ \([^)]+\))");
    // The captured word goes back in through $1, so "Started again" survives as it is. When the
    // text is "Started again", the first alternative fails at the digits and the second one
    // matches.
    const std::regex started(R"((Started|Started again) \d{4}-\d\d-\d\d \d\d:\d\d:\d\d)");
    // Anchored at the start of the line with its trailing space, so only the clock that opens an
    // event line is replaced.
    const std::regex time(R"(^\d\d:\d\d:\d\d )");
    // The log names the settings file by its full path. The test's working folder differs per run,
    // so that path is made constant.
    const std::string folder = std::filesystem::current_path().string();
    std::istringstream in(readLog());
    std::string text, line;
    while (std::getline(in, line)) {
        line = std::regex_replace(line, version, "Vorthmere <version> (<commit>)");
        line = std::regex_replace(line, started, "$1 <date>");
        line = std::regex_replace(line, time, "hh:mm:ss ");
        // Searches from the start again after each replacement. "<folder>" cannot contain an
        // absolute path, so the loop ends once every copy is gone.
        for (size_t at = line.find(folder); at != std::string::npos; at = line.find(folder))
            line.replace(at, folder.size(), "<folder>");
        // getline drops each newline, so one is added back to every line, including a last line
        // that had none.
        text += line + "\n";
    }
    return text;
}

// The report rows as printed with every default value. Only the default_fov row differs between
// tests, so the caller passes it in whole, and it lands between auto_center_time and short_fov.
// The columns have to match the printed spacing exactly.
std::string defaultsTable(const std::string& fovLine) {
    return "  enable_key1        17 (Ctrl)                default\n"
           "  enable_key2        90 (Z)                   default\n"
           "  disable_key1       17 (Ctrl)                default\n"
           "  disable_key2       71 (G)                   default\n"
           "  enable_on_default  0                        default\n"
           "  sensitivity_x      7.2                      default\n"
           "  sensitivity_y      3.6                      default\n"
           "  disable_in_scope   0                        default\n"
           "  auto_center_time   0                        default\n" +
           fovLine +
           "  short_fov          45                       default\n"
           "  long_fov           35                       default\n";
}

// The first three lines of a first start, after normalisedLog has replaced the version, date and
// folder.
const std::string header =
    "Vorthmere <version> (<commit>)\nStarted <date>\nSettings: <folder>/Vorthmere.ini\n";

// A null argument keeps whatever settings file is already there. Otherwise the file is written
// before the game is programmed and the host started, so the start finds it.
void begin(const char* settingsText) {
    if (settingsText) writeSettings(settingsText);
    programGame();
    start();
}

// Runs the given number of passes with no change to input in between.
void passes(int count) {
    for (int k = 0; k < count; ++k) pass();
}

// Holds the combination for one pass, then lets it go.
void press(uint32_t first, uint32_t second) {
    // The release comes after the pass, so the next pass sees the keys up and a later press counts
    // as a new one.
    hold(first, second);
    pass();
    release(first, second);
}
} // namespace

// The log appears only with the first pass, not with process start or host start.
TEST(LogSession, NothingIsWrittenBeforeTheScriptEntryRuns) {
    EXPECT_IN_FRESH_PROCESS([] {
        begin("[Config]\n");
        EXPECT_FALSE(std::filesystem::exists("Vorthmere.log"))
            << "DllMain and the host's start write nothing";
        pass();
        EXPECT_TRUE(std::filesystem::exists("Vorthmere.log"));
    });
}

TEST(LogSession, TheStartShowsTheVersionTheSettingsAndEveryWarning) {
    EXPECT_IN_FRESH_PROCESS([] {
        // The expected text below has no trace of this line, which shows that the first start
        // empties an existing log.
        std::ofstream("Vorthmere.log") << "an old log that the first start empties\n";
        begin("[Config]\ndefault_fov = 61.5\nsensitivty_y = 2\n");
        // Passes without any switch add nothing after the start report.
        passes(3);
        EXPECT_EQ(normalisedLog(),
                  header + defaultsTable("  default_fov        61.5                     from the file\n") +
                      "Warnings (1):\n"
                      "  - line 3: unknown key \"sensitivty_y\" is ignored; did you mean sensitivity_y?\n");
    });
}

// Pressing the enable combination reads the file again before switching on. The reread logs only
// the values that changed, or "no value changed". The passes between presses add no lines.
TEST(LogSession, AReloadLogsOnlyWhatChangedAndEachSwitchItsCause) {
    EXPECT_IN_FRESH_PROCESS([] {
        begin("[Config]\ndefault_fov=40\n");
        pass();
        // "#" does not start a comment here, so the value is read as 30 and the rest draws a new
        // warning.
        writeSettings("[Config]\ndefault_fov=70.25\nlong_fov = 30 # narrower\n");
        press(ctrl, keyZ);
        passes(2);
        press(ctrl, keyG);
        press(ctrl, keyZ); // the file again, unchanged
        press(ctrl, keyG);
        const std::string log = normalisedLog();
        const std::string start =
            header + defaultsTable("  default_fov        40                       from the file\n") +
            "No warnings.\n";
        EXPECT_EQ(log,
                  start +
                      "hh:mm:ss Settings read again from <folder>/Vorthmere.ini:\n"
                      "  default_fov: 40 -> 70.25\n"
                      "  long_fov: 35 -> 30\n"
                      "  new warning: long_fov = 30 # narrower was read as 30; the rest, \"# narrower\", is "
                      "ignored (a comment after a value starts with \" ;\")\n"
                      "hh:mm:ss Camera on: the enable combination Ctrl+Z\n"
                      "hh:mm:ss Camera off: the disable combination Ctrl+G\n"
                      "hh:mm:ss Settings read again from <folder>/Vorthmere.ini:\n"
                      "  no value changed\n"
                      "hh:mm:ss Camera on: the enable combination Ctrl+Z\n"
                      "hh:mm:ss Camera off: the disable combination Ctrl+G\n");
    });
}

// The controller keys' rows appear once the file gives one of them; a switch names the buttons.
TEST(LogSession, TheControllerCombinationIsReportedAndNamedInEachSwitch) {
    // Holding both buttons across two passes switches only once. Another switch needs the buttons
    // let go for a pass first.
    EXPECT_IN_FRESH_PROCESS([] {
        begin("[Config]\ndefault_fov=40\nenable_pad1 = r1\nenable_pad2 = Right\n");
        pass();
        writeSettings("[Config]\ndefault_fov=70.25\nenable_pad1 = r1\nenable_pad2 = Right\n");
        holdButtons({buttonRB, buttonRight});
        passes(2);
        holdButtons({});
        pass();
        holdButtons({buttonRB, buttonRight});
        passes(2);
        // The controller rows follow the keyboard table. The disable pair stays at "none" because
        // the file gives neither.
        EXPECT_EQ(normalisedLog(),
                  header + defaultsTable("  default_fov        40                       from the file\n") +
                      "  enable_pad1        RB (INPUT_FRONTEND_RB)   from the file\n"
                      "  enable_pad2        Right (INPUT_FRONTEND_RIGHT) from the file\n"
                      "  disable_pad1       none                     default\n"
                      "  disable_pad2       none                     default\n"
                      "No warnings.\n"
                      "hh:mm:ss Settings read again from <folder>/Vorthmere.ini:\n"
                      "  default_fov: 40 -> 70.25\n"
                      "hh:mm:ss Camera on: the controller combination RB + Right\n"
                      "hh:mm:ss Camera off: the controller combination RB + Right\n");
    });
}

TEST(LogSession, SwitchingAtStartAndByTheScopeIsLoggedWithItsCause) {
    EXPECT_IN_FRESH_PROCESS([] {
        // enable_on_default switches the camera on at the start. With disable_in_scope the scope
        // view switches it off, and the camera comes back when the view closes.
        begin("[Config]\nenable_on_default=1\ndisable_in_scope=1\n");
        passes(2);
        setScopeView(true);
        passes(2);
        setScopeView(false);
        passes(2);
        std::string log = normalisedLog();
        // 13 is the length of "No warnings.\n", so only the lines after the start report remain.
        log = log.substr(log.find("No warnings.\n") + 13);
        EXPECT_EQ(log,
                  "hh:mm:ss Camera on at start: enable_on_default = 1\n"
                  "hh:mm:ss Camera off: the scope view is up (disable_in_scope = 1); it comes back when the "
                  "scope closes\n"
                  "hh:mm:ss Camera on: the scope view closed\n");
    });
}

// The disable combination here is the same Ctrl+Z as the enable one, so the held keys keep
// switching the camera and filling the log.
TEST(LogSession, StopsAt64KiBWithALastLineAndTheCameraGoesOn) {
    EXPECT_IN_FRESH_PROCESS([] {
        // The same keys switch the camera off and on every other pass: two lines each time.
        begin("[Config]\ndisable_key1=17\ndisable_key2=90\n");
        hold(ctrl, keyZ);
        for (int k = 0; k < 2000; ++k) {
            pass();
            if (k % 100 == 0) hold(ctrl, keyZ); // keyboard repeat keeps the keys held
        }
        const std::string log = readLog();
        // Together with the next check, this shows that logging stopped close to the limit, not
        // far below it.
        EXPECT_LE(log.size(), 64u * 1024u);
        EXPECT_GT(log.size(), 63u * 1024u);
        const std::string last = "Logging stopped: Vorthmere.log reached 64 KiB.\n";
        ASSERT_GE(log.size(), last.size());
        EXPECT_EQ(log.substr(log.size() - last.size()), last);
        // find returns the first copy, so a match at the tail means the closing line was written
        // just once.
        EXPECT_EQ(log.find(last), log.size() - last.size()) << "the last line is written once";
        // The camera keeps switching after the log has stopped taking lines.
        EXPECT_EQ(creations(), 2u * 2000u) << "every switch still happens";
    });
}

TEST(LogSession, AnUnwritableLogIsSkippedAndTheCameraIsUnchanged) {
    EXPECT_IN_FRESH_PROCESS([] {
        // Opening a folder as a file fails, which is the case the plug-in must survive.
        std::filesystem::create_directory("Vorthmere.log"); // a folder where the log would go
        begin("[Config]\ndefault_fov=50\n");
        pass();
        press(ctrl, keyZ);
        passes(3);
        press(ctrl, keyG);
        // The plug-in neither removes nor replaces what stands where the log would go.
        EXPECT_TRUE(std::filesystem::is_directory("Vorthmere.log"));
        EXPECT_EQ(creations(), 2u);
        EXPECT_EQ(disposals(), 2u);
    });
}

TEST(LogSession, ALaterStartAppendsToTheLog) {
    EXPECT_IN_FRESH_PROCESS([] {
        // The camera comes on at the first start, so it is already on when the script starts
        // again.
        begin("[Config]\nenable_on_default=1\n");
        pass();
        standin::startScript(); // the host restarts its scripts with the camera on
        pass();
        // The start section without its first two lines, which differ between the two starts.
        const std::string start = "Settings: <folder>/Vorthmere.ini\n" +
                                  defaultsTable("  default_fov        52.282005                default\n") +
                                  "No warnings.\n";
        // If this row's text no longer appears, find returns npos and replace throws instead of
        // comparing.
        const std::string off = "  enable_on_default  0                        default";
        std::string table = start;
        table.replace(table.find(off), off.size(),
                      "  enable_on_default  1                        from the file");
        // The second start appends to the log, repeats the whole report under "Started again", and
        // leaves the camera as it was.
        EXPECT_EQ(normalisedLog(),
                  "Vorthmere <version> (<commit>)\nStarted <date>\n" + table +
                      "hh:mm:ss Camera on at start: enable_on_default = 1\n"
                      "Vorthmere <version> (<commit>)\nStarted again <date>\n" +
                      table +
                      "hh:mm:ss The camera is still on from before the script started again; it "
                      "stays as it is\n");
    });
}
