// The settings file as users write it: each row is a real Vorthmere.ini in a scratch folder and
// the record it must give. Every field is compared bit for bit, so a value read into the wrong
// field, a field left unwritten or a wrong default shows up in any row.
#include "game_locale.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// What the plug-in uses with no file at all, written out from the documented defaults.
Settings documentedDefaults() {
    // Value-initialised. The four pad fields, which nothing below sets, start zeroed, and the rows
    // treat that as no button.
    Settings s{};
    s.enableKey1 = 17;
    s.enableKey2 = 90;
    s.disableKey1 = 17;
    s.disableKey2 = 71;
    s.enableOnDefault = 0;
    // Cast from the double spelling, the same conversion DefaultsAreTheNearestFloats checks
    // against the loaded value.
    s.sensitivityX = static_cast<float>(7.2);
    s.sensitivityY = static_cast<float>(3.6);
    s.disableInScope = 0;
    s.autoCenterTime = 0;
    // The double literal is rounded once to float. The loaded defaultFov must equal that rounding
    // bit for bit.
    s.defaultFov = static_cast<float>(52.282005);
    s.shortFov = 45.0f;
    s.longFov = 35.0f;
    return s;
}

// The float overload uses bit_cast. A NaN then equals the same NaN, and -0.0 differs from +0.0,
// which the "special reals" rows depend on.
uint32_t bits(float v) { return std::bit_cast<uint32_t>(v); }
// The conversion wraps, so -1 compares as 0xFFFFFFFF.
uint32_t bits(int32_t v) { return static_cast<uint32_t>(v); }
uint32_t bits(uint32_t v) { return v; }
uint32_t bits(GameInput v) { return static_cast<uint32_t>(v); }

// The game's inputs of the buttons used below, by the hash of their names.
constexpr GameInput buttonRB{0x17BEC168}, buttonRight{0xDEB34313}, buttonLB{0xE885EF16},
    buttonDown{0x05CA7C52};

// The names are listed in one fixed order. Entry k of two calls therefore names the same field,
// which lets expectRecord pair them by index.
std::vector<std::pair<const char*, uint32_t>> fieldBits(const Settings& s) {
    return {{"enableKey1", bits(s.enableKey1)},
            {"enableKey2", bits(s.enableKey2)},
            {"disableKey1", bits(s.disableKey1)},
            {"disableKey2", bits(s.disableKey2)},
            {"enableOnDefault", bits(s.enableOnDefault)},
            {"sensitivityX", bits(s.sensitivityX)},
            {"sensitivityY", bits(s.sensitivityY)},
            {"disableInScope", bits(s.disableInScope)},
            {"autoCenterTime", bits(s.autoCenterTime)},
            {"defaultFov", bits(s.defaultFov)},
            {"shortFov", bits(s.shortFov)},
            {"longFov", bits(s.longFov)},
            {"enablePad1", bits(s.enablePad1)},
            {"enablePad2", bits(s.enablePad2)},
            {"disablePad1", bits(s.disablePad1)},
            {"disablePad2", bits(s.disablePad2)}};
}

// Always reads the global settings that loadSettings or reloadSettings filled.
void expectRecord(const Settings& expected, const std::string& situation) {
    const auto want = fieldBits(expected);
    const auto got = fieldBits(settings);
    for (size_t k = 0; k < want.size(); ++k) {
        // Each field fails separately, with both values in hexadecimal. A value read into the
        // wrong field shows as two mismatches.
        EXPECT_EQ(got[k].second, want[k].second) << situation << ": " << want[k].first << std::hex << " is 0x"
                                                 << got[k].second << ", want 0x" << want[k].second;
    }
}

// Each test runs in a scratch folder of its own, since the file is opened by relative name.
class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The current folder is saved so TearDown can leave the scratch folder before deleting it.
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        previousDir = cwd;
        char scratch[] = "/tmp/vorthmere-settings-XXXXXX";
        // mkdtemp replaces the six X's in place. scratch then holds the real path that folder
        // keeps.
        ASSERT_NE(mkdtemp(scratch), nullptr);
        folder = scratch;
        // loadSettings opens Vorthmere.ini by relative name, so each test reads only its own
        // folder.
        ASSERT_EQ(chdir(folder.c_str()), 0);
        // A test starts from a zeroed record, not one left behind by an earlier test.
        settings = Settings{};
    }
    // The order matters: the test returns to the saved folder first, then removes the scratch
    // folder it was standing in.
    void TearDown() override {
        // previousDir is empty if SetUp stopped before saving it. In that case there is nowhere to
        // return to.
        if (!previousDir.empty()) {
            EXPECT_EQ(chdir(previousDir.c_str()), 0);
        }
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    // Binary mode writes the text byte for byte, so "\r\n" and a byte-order mark reach the file
    // unchanged.
    static void writeFile(const std::string& text) {
        std::ofstream out("Vorthmere.ini", std::ios::binary | std::ios::trunc);
        out << text;
    }
    // Removing a file that is not there returns false rather than throwing. The first case starts
    // without a file.
    static void removeFile() { std::filesystem::remove("Vorthmere.ini"); }

    // Filled only once getcwd has succeeded.
    std::string previousDir;
    std::string folder;
};

// One situation: the file's text and how the expected record differs from documentedDefaults.
struct FileCase {
    const char* situation;
    std::optional<std::string> text;       // no file at all when empty
    std::function<void(Settings&)> change; // what differs from the defaults
};

// The line cut: "12" ends at the 199th character, "34" lies beyond it.
std::string longLine() { return "auto_center_time =" + std::string(179, ' ') + "1234\n"; }

// A function-local static table. Each lambda edits a copy of the defaults, never the table.
const std::vector<FileCase>& fileCases() {
    // Used by the lambdas of the special-real rows, which capture it by copy.
    constexpr float inf = std::numeric_limits<float>::infinity();
    static const std::vector<FileCase> table = {
        {"no file", std::nullopt, [](Settings&) {}},
        {"empty file", "", [](Settings&) {}},
        {"every key",
         "[Config]\nenable_key1 = 65\nenable_key2 = 66\ndisable_key1 = 67\ndisable_key2 = 68\n"
         "enable_on_default = 1\nsensitivity_x = 1.25\nsensitivity_y = -0.5\ndisable_in_scope = 1\n"
         "auto_center_time = 300\ndefault_fov = 60.5\nshort_fov = 41.5\nlong_fov = 30.25\n"
         "enable_pad1 = RB\nenable_pad2 = Right\ndisable_pad1 = LB\ndisable_pad2 = Down\n",
         [](Settings& s) {
             // The aggregate follows Settings' field order, the same order fieldBits lists.
             s = {65,  66,    67,    68,     1,        1.25f,       -0.5f,    1,
                  300, 60.5f, 41.5f, 30.25f, buttonRB, buttonRight, buttonLB, buttonDown};
         }},
        {"capitals in section and keys", "[CONFIG]\nENABLE_KEY1 = 0x5A\nShort_Fov = 40\n",
         [](Settings& s) {
             // "0x5A" is read as hexadecimal, giving 90.
             s.enableKey1 = 90;
             s.shortFov = 40.0f;
         }},
        {"octal", "[Config]\nenable_key1 = 017\n", [](Settings& s) { s.enableKey1 = 15; }},
        {"octal stops at 9", "[Config]\nenable_key1 = 090\n", [](Settings& s) { s.enableKey1 = 0; }},
        {"hex prefix alone", "[Config]\nenable_key2 = 0x\n", [](Settings& s) { s.enableKey2 = 0; }},
        {"negative key code", "[Config]\nenable_key1 = -1\n", [](Settings& s) { s.enableKey1 = 0xFFFFFFFF; }},
        {"saturated integers",
         "[Config]\nauto_center_time = 99999999999\nenable_on_default = -99999999999\n"
         "disable_key2 = 4294967295\n",
         [](Settings& s) {
             // 99999999999 saturates to INT32_MAX. 4294967295 saturates the same way even though
             // disableKey2 is unsigned, giving 0x7FFFFFFF, not all ones.
             s.autoCenterTime = 2147483647;
             s.enableOnDefault = -2147483647 - 1;
             s.disableKey2 = 0x7FFFFFFF;
         }},
        {"integer forms",
         "[Config]\ndisable_key1 =   +42\ndisable_key2 = 12abc\nenable_key2 = - 5\nenable_on_default = 2\n",
         [](Settings& s) {
             // "- 5" is not a number because of the space after the sign, so enableKey2 keeps its
             // default of 90. "12abc" keeps only its digits, giving 12.
             s.disableKey1 = 42;
             s.disableKey2 = 12;
             s.enableOnDefault = 2;
         }},
        {"real forms",
         "[Config]\nsensitivity_x = 5,5\nsensitivity_y = 5.5abc\ndefault_fov = abc\nshort_fov =\n"
         "long_fov = .5\n",
         [](Settings& s) {
             // "5,5" stops at the comma, giving 5. "abc" and the empty short_fov leave their
             // defaults. ".5" needs no leading digit.
             s.sensitivityX = 5.0f;
             s.sensitivityY = 5.5f;
             s.longFov = 0.5f;
         }},
        {"special reals",
         "[Config]\nsensitivity_x = nan\nsensitivity_y = -inf\ndefault_fov = 0x1.8p4\nshort_fov = 2.5e1\n"
         "long_fov = 1e40\n",
         [=](Settings& s) {
             // "0x1.8p4" is 1.5 × 16 = 24. "1e40" is past the float range and becomes infinity.
             s.sensitivityX = std::numeric_limits<float>::quiet_NaN();
             s.sensitivityY = -inf;
             s.defaultFov = 24.0f;
             s.shortFov = 25.0f;
             s.longFov = inf;
         }},
        {"more special reals", "[Config]\nsensitivity_x = INFINITY\nsensitivity_y = -0\nshort_fov = 1e\n",
         [=](Settings& s) {
             // "-0" keeps its sign bit, which the bit comparison sees. "1e" stops before the bare
             // 'e', giving 1.
             s.sensitivityX = inf;
             s.sensitivityY = -0.0f;
             s.shortFov = 1.0f;
         }},
        {"hex floats and infinities on every C runtime",
         "[Config]\nlong_fov = 0x1Ap0\nshort_fov = 0x.8p1\nsensitivity_x = -Infinity\n",
         [=](Settings& s) {
             // "0x1Ap0" is 26 × 1. "0x.8p1" is 0.5 × 2 = 1.
             s.longFov = 26.0f;
             s.shortFov = 1.0f;
             s.sensitivityX = -inf;
         }},
        {"key names",
         "[Config]\nenable_key2 = z\ndisable_key2 = F5\nenable_key1 = Ctlr\ndisable_key1 = vk_menu\n",
         [](Settings& s) {
             // "Ctlr" is not a key name, so enableKey1 keeps 17.
             s.enableKey2 = 90;
             s.disableKey2 = 116;
             s.disableKey1 = 18;
         }},
        {"buttons by name in any case, and by their PlayStation names",
         "[Config]\nenable_pad1 = rb\nenable_pad2 = RIGHT\ndisable_pad1 = L1\ndisable_pad2 = down\n",
         [](Settings& s) {
             // The lower-case, upper-case and L1 spellings land on the same inputs as RB, Right,
             // LB and Down do in the "every key" row.
             s.enablePad1 = buttonRB, s.enablePad2 = buttonRight;
             s.disablePad1 = buttonLB, s.disablePad2 = buttonDown;
         }},
        {"other inputs by their name or hash",
         "[Config]\nenable_pad1 = INPUT_LOOK_BEHIND\nenable_pad2 = input_next_camera\n"
         "disable_pad1 = 0xa987235f\ndisable_pad2 = 0X0000D2047988\n",
         [](Settings& s) {
             // Leading zeros are accepted while the hash fits 32 bits. The following row shows
             // 0x1A987235F rejected.
             s.enablePad1 = GameInput{0x9959A6F0}, s.enablePad2 = GameInput{0x7F8D09B8};
             s.disablePad1 = GameInput{0xA987235F}, s.disablePad2 = GameInput{0xD2047988};
         }},
        {"no button: empty, 0, none, a hash of 0",
         "[Config]\nenable_pad1 =\nenable_pad2 = 0\ndisable_pad1 = NONE\ndisable_pad2 = 0x0\n",
         [](Settings&) {}},
        {"not buttons: unknown, spaced, decimal, a hash of more than 32 bits",
         "[Config]\nenable_pad1 = RBB\nenable_pad2 = R B\ndisable_pad1 = 2845253471\n"
         "disable_pad2 = 0x1A987235F\n",
         [](Settings&) {}},
        {"not inputs: INPUT_ alone, other characters, 0x alone, not hexadecimal",
         "[Config]\nenable_pad1 = INPUT_\nenable_pad2 = INPUT_LOOK-LR\ndisable_pad1 = 0x\n"
         "disable_pad2 = 0xA987235G\n",
         [](Settings&) {}},
        {"a button given twice, first wins; after an empty value, the continuation",
         "[Config]\nenable_pad1 = RB\n  Down\nenable_pad1 = LB\nenable_pad2 =\n  Right\n",
         [](Settings& s) { s.enablePad1 = buttonRB, s.enablePad2 = buttonRight; }},
        {"key name given twice, first wins", "[Config]\nenable_key1 = Shift\nenable_key1 = Alt\n",
         [](Settings& s) { s.enableKey1 = 16; }},
        {"key name only for key codes", "[Config]\nauto_center_time = Z\nenable_on_default = Ctrl\n",
         [](Settings&) {}},
        {"repeated key, first wins", "[Config]\nshort_fov = 40\nshort_fov = 50\n",
         [](Settings& s) { s.shortFov = 40.0f; }},
        {"repeated key, bad first", "[Config]\nshort_fov = x\nshort_fov = 50\n", [](Settings&) {}},
        {"repeated key, empty first", "[Config]\nshort_fov =\nshort_fov = 50\n",
         [](Settings& s) { s.shortFov = 50.0f; }},
        {"repeated section",
         "[Config]\nshort_fov = 40\n[Other]\nshort_fov = 30\n[config]\nshort_fov = 50\nlong_fov = 20\n",
         [](Settings& s) {
             // Only the first [Config] section sets short_fov. The later "[config]" still supplies
             // long_fov, and [Other] is ignored.
             s.shortFov = 40.0f;
             s.longFov = 20.0f;
         }},
        {"inline comment", "[Config]\nshort_fov = 30 ; remark\nlong_fov = 20;5\n",
         [](Settings& s) {
             // "20;5" ends at the semicolon even without a space before it.
             s.shortFov = 30.0f;
             s.longFov = 20.0f;
         }},
        {"line comments", "[Config]\n# short_fov = 40\n; long_fov = 20\ndefault_fov = 60\n",
         [](Settings& s) { s.defaultFov = 60.0f; }},
        {"keys outside Config",
         "short_fov = 40\nenable_key1 = 65\n[Other]\nlong_fov = 20\n[ Config ]\ndefault_fov = 60\n"
         "[Config]\nsensitivity_x = 2\n",
         [](Settings& s) { s.sensitivityX = 2.0f; }},
        {"byte-order mark", "\xEF\xBB\xBF[Config]\nshort_fov = 40\n",
         [](Settings& s) { s.shortFov = 40.0f; }},
        {"line cut at 199 characters", "[Config]\n" + longLine() + "long_fov = 20\n",
         [](Settings& s) {
             // 18 characters of key plus 179 spaces put "12" at characters 198 and 199. "34" is
             // past the 199 kept, so only 12 is read, and the next line is still parsed.
             s.autoCenterTime = 12;
             s.longFov = 20.0f;
         }},
        {"colon separator", "[Config]\nshort_fov : 40\ndefault_fov: 60 = 3\nlong_fov = 20 : 5\n",
         [](Settings& s) {
             // The first of ':' or '=' separates, so "60 = 3" is read as 60 and "20 : 5" as 20.
             s.shortFov = 40.0f;
             s.defaultFov = 60.0f;
             s.longFov = 20.0f;
         }},
        {"CR LF line ends", "[Config]\r\nshort_fov = 40\r\nenable_key1 = 65\r\n",
         [](Settings& s) {
             // The carriage returns do not reach the values: 40 and 65 read cleanly.
             s.shortFov = 40.0f;
             s.enableKey1 = 65;
         }},
        {"continuation after a value", "[Config]\nshort_fov = 40\n  50\n",
         [](Settings& s) { s.shortFov = 40.0f; }},
        {"continuation after an empty value", "[Config]\nshort_fov =\n  50\n",
         [](Settings& s) { s.shortFov = 50.0f; }},
        {"continuation after a comment-only value", "[Config]\nshort_fov = ; remark\n\t50\n",
         [](Settings& s) { s.shortFov = 50.0f; }},
        {"indented key line continues the value", "[Config]\nlong_fov =\n  short_fov = 40\n",
         [](Settings&) {}},
        {"indented header continues the value", "[Config]\nlong_fov = 20\n  [Other]\nshort_fov = 40\n",
         [](Settings& s) {
             // The indented "[Other]" is taken as a continuation, not a header. short_fov below is
             // still in [Config].
             s.longFov = 20.0f;
             s.shortFov = 40.0f;
         }},
        {"unparsable lines skipped", "[Config]\nnot a setting\nshort_fov = 40\n[broken\nlong_fov = 20\n",
         [](Settings& s) {
             // Both the key-less line and the unclosed "[broken" are skipped. Neither ends the
             // [Config] section.
             s.shortFov = 40.0f;
             s.longFov = 20.0f;
         }},
    };
    return table;
}

TEST_F(SettingsFileTest, LoadReadsEveryKeyAsWritten) {
    for (const FileCase& c : fileCases()) {
        // Removes the previous case's file first. The "no file" case must find none.
        removeFile();
        if (c.text) writeFile(*c.text);
        // The record is reset before each load, so nothing is carried over from the case before.
        settings = Settings{};
        loadSettings();
        // The expected record is the defaults with this case's change applied.
        Settings expected = documentedDefaults();
        c.change(expected);
        expectRecord(expected, c.situation);
    }
}

TEST_F(SettingsFileTest, DefaultsAreTheNearestFloats) {
    loadSettings();
    // Pins the double the literal denotes, before it is rounded to float.
    EXPECT_EQ(std::bit_cast<uint64_t>(52.282005), 0x404A2418BD66277Cu);
    // Widening the float back is exact, which shows the stored value is the float nearest
    // 52.282005.
    EXPECT_EQ(static_cast<double>(settings.defaultFov), 52.282005310058594);
    EXPECT_EQ(bits(settings.defaultFov), bits(static_cast<float>(52.282005)));
    EXPECT_EQ(settings.sensitivityX, static_cast<float>(7.2));
    EXPECT_EQ(settings.sensitivityY, static_cast<float>(3.6));
}

TEST_F(SettingsFileTest, ReloadReadsAllButEnableOnDefault) {
    // The same text as the "every key" file case, here given to a reload.
    const std::string everyKey =
        "[Config]\nenable_key1 = 65\nenable_key2 = 66\ndisable_key1 = 67\ndisable_key2 = 68\n"
        "enable_on_default = 1\nsensitivity_x = 1.25\nsensitivity_y = -0.5\ndisable_in_scope = 1\n"
        "auto_center_time = 300\ndefault_fov = 60.5\nshort_fov = 41.5\nlong_fov = 30.25\n"
        "enable_pad1 = RB\nenable_pad2 = Right\ndisable_pad1 = LB\ndisable_pad2 = Down\n";
    struct Case {
        const char* situation;
        std::optional<std::string> text;
        Settings expected;
    };
    // After a reload from no file, every field returns to its default except enableOnDefault. That
    // field keeps the 7 from the first load.
    Settings defaultsKeepingStart = documentedDefaults();
    defaultsKeepingStart.enableOnDefault = 7;
    // The first case expects enableOnDefault to stay 7 even though the file says 1, because
    // reloadSettings does not read that key.
    const Case cases[] = {
        {"every key changed",
         everyKey,
         {65, 66, 67, 68, 7, 1.25f, -0.5f, 1, 300, 60.5f, 41.5f, 30.25f, buttonRB, buttonRight, buttonLB,
          buttonDown}},
        {"file deleted", std::nullopt, defaultsKeepingStart},
    };
    for (const Case& c : cases) {
        // Each case begins with a full load that sets enableOnDefault to 7 and gives other fields
        // non-default values.
        writeFile("[Config]\nenable_on_default = 7\nshort_fov = 10\nenable_key1 = 99\nenable_pad1 = A\n");
        settings = Settings{};
        loadSettings();
        // Confirms the first load took effect, so a kept 7 after the reload is meaningful.
        ASSERT_EQ(settings.enableOnDefault, 7) << c.situation;
        // The first file is replaced, or simply removed for the "file deleted" case, before
        // reloading.
        removeFile();
        if (c.text) writeFile(*c.text);
        reloadSettings();
        expectRecord(c.expected, c.situation);
    }
}

TEST_F(SettingsFileTest, RealsUseAPointInACommaLocale) {
    // Each of the game's comma locales is tried in turn.
    for (const char* locale : testsupport::gameLocales) {
        // Stops the test if the locale cannot be set, since a load under the C locale would prove
        // nothing.
        ASSERT_TRUE(testsupport::useGameLocale(locale));
        // The locale really is in force: the C library now stops "2.5" at the point.
        EXPECT_EQ(std::strtod("2.5", nullptr), 2.0) << locale;
        // "2.5" must read as 2.5 despite the locale. "2,5" must still stop at the comma.
        writeFile("[Config]\nsensitivity_x = 2.5\nsensitivity_y = 2,5\ndefault_fov = 6.25e1\n");
        loadSettings();
        // The C locale is restored before the comparison and before the next locale is set.
        testsupport::useCLocale();
        Settings expected = documentedDefaults();
        expected.sensitivityX = 2.5f;
        // The comma is not a decimal mark here either, so "2,5" gives 2.
        expected.sensitivityY = 2.0f;
        // 6.25e1 is 62.5, checking that the exponent is read under the comma locale too.
        expected.defaultFov = 62.5f;
        // The locale name labels any failure.
        expectRecord(expected, locale);
    }
}

} // namespace
