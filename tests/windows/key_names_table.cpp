// Every entry of the plug-in's key-name table against a source no one here typed: the Windows
// headers' own VK_ constants, as MinGW-w64's winuser.h defines them for this program's compiler,
// and for the letters and F1-F24 the codes Windows documents for them (a letter key's code is
// its capital's character code, F1 is 0x70). Run under Wine by the Windows stage
// (windows.key_names_table); prints each entry that differs and exits 1.
#include "settings/key_names.h"

#include <windows.h>

#include <cstdio>
#include <map>
#include <string>

namespace {
// clang-format off
#define VK(name) {#name, name}

// Every Windows name the table may hold, with the header's value.
const std::pair<const char*, unsigned> windowsNames[] = {
    VK(VK_LBUTTON), VK(VK_RBUTTON), VK(VK_CANCEL), VK(VK_MBUTTON), VK(VK_XBUTTON1), VK(VK_XBUTTON2),
    VK(VK_BACK), VK(VK_TAB), VK(VK_CLEAR), VK(VK_RETURN), VK(VK_SHIFT), VK(VK_CONTROL), VK(VK_MENU),
    VK(VK_PAUSE), VK(VK_CAPITAL), VK(VK_KANA), VK(VK_HANGUL), VK(VK_HANGEUL), VK(VK_IME_ON),
    VK(VK_JUNJA), VK(VK_FINAL), VK(VK_HANJA), VK(VK_KANJI), VK(VK_IME_OFF), VK(VK_ESCAPE),
    VK(VK_CONVERT), VK(VK_NONCONVERT), VK(VK_ACCEPT), VK(VK_MODECHANGE), VK(VK_SPACE), VK(VK_PRIOR),
    VK(VK_NEXT), VK(VK_END), VK(VK_HOME), VK(VK_LEFT), VK(VK_UP), VK(VK_RIGHT), VK(VK_DOWN),
    VK(VK_SELECT), VK(VK_PRINT), VK(VK_EXECUTE), VK(VK_SNAPSHOT), VK(VK_INSERT), VK(VK_DELETE),
    VK(VK_HELP), VK(VK_LWIN), VK(VK_RWIN), VK(VK_APPS), VK(VK_SLEEP), VK(VK_NUMPAD0),
    VK(VK_NUMPAD1), VK(VK_NUMPAD2), VK(VK_NUMPAD3), VK(VK_NUMPAD4), VK(VK_NUMPAD5), VK(VK_NUMPAD6),
    VK(VK_NUMPAD7), VK(VK_NUMPAD8), VK(VK_NUMPAD9), VK(VK_MULTIPLY), VK(VK_ADD), VK(VK_SEPARATOR),
    VK(VK_SUBTRACT), VK(VK_DECIMAL), VK(VK_DIVIDE), VK(VK_F1), VK(VK_F2), VK(VK_F3), VK(VK_F4),
    VK(VK_F5), VK(VK_F6), VK(VK_F7), VK(VK_F8), VK(VK_F9), VK(VK_F10), VK(VK_F11), VK(VK_F12),
    VK(VK_F13), VK(VK_F14), VK(VK_F15), VK(VK_F16), VK(VK_F17), VK(VK_F18), VK(VK_F19), VK(VK_F20),
    VK(VK_F21), VK(VK_F22), VK(VK_F23), VK(VK_F24), VK(VK_NUMLOCK), VK(VK_SCROLL), VK(VK_LSHIFT),
    VK(VK_RSHIFT), VK(VK_LCONTROL), VK(VK_RCONTROL), VK(VK_LMENU), VK(VK_RMENU),
    VK(VK_BROWSER_BACK), VK(VK_BROWSER_FORWARD), VK(VK_BROWSER_REFRESH), VK(VK_BROWSER_STOP),
    VK(VK_BROWSER_SEARCH), VK(VK_BROWSER_FAVORITES), VK(VK_BROWSER_HOME), VK(VK_VOLUME_MUTE),
    VK(VK_VOLUME_DOWN), VK(VK_VOLUME_UP), VK(VK_MEDIA_NEXT_TRACK), VK(VK_MEDIA_PREV_TRACK),
    VK(VK_MEDIA_STOP), VK(VK_MEDIA_PLAY_PAUSE), VK(VK_LAUNCH_MAIL), VK(VK_LAUNCH_MEDIA_SELECT),
    VK(VK_LAUNCH_APP1), VK(VK_LAUNCH_APP2), VK(VK_OEM_1), VK(VK_OEM_PLUS), VK(VK_OEM_COMMA),
    VK(VK_OEM_MINUS), VK(VK_OEM_PERIOD), VK(VK_OEM_2), VK(VK_OEM_3), VK(VK_OEM_4), VK(VK_OEM_5),
    VK(VK_OEM_6), VK(VK_OEM_7), VK(VK_OEM_8), VK(VK_OEM_102), VK(VK_PROCESSKEY), VK(VK_PACKET),
    VK(VK_ATTN), VK(VK_CRSEL), VK(VK_EXSEL), VK(VK_EREOF), VK(VK_PLAY), VK(VK_ZOOM), VK(VK_NONAME),
    VK(VK_PA1), VK(VK_OEM_CLEAR),
};
// clang-format on
#undef VK

// The short names, each by the header's constant of the key it stands for.
const std::pair<const char*, unsigned> shortNames[] = {
    {"Ctrl", VK_CONTROL},   {"Control", VK_CONTROL}, {"Shift", VK_SHIFT},   {"Alt", VK_MENU},
    {"Space", VK_SPACE},    {"Enter", VK_RETURN},    {"Esc", VK_ESCAPE},    {"Tab", VK_TAB},
    {"Backspace", VK_BACK}, {"Insert", VK_INSERT},   {"Delete", VK_DELETE}, {"Home", VK_HOME},
    {"End", VK_END},        {"PageUp", VK_PRIOR},    {"PageDown", VK_NEXT}, {"Left", VK_LEFT},
    {"Up", VK_UP},          {"Right", VK_RIGHT},     {"Down", VK_DOWN},     {"Num0", VK_NUMPAD0},
    {"Num1", VK_NUMPAD1},   {"Num2", VK_NUMPAD2},    {"Num3", VK_NUMPAD3},  {"Num4", VK_NUMPAD4},
    {"Num5", VK_NUMPAD5},   {"Num6", VK_NUMPAD6},    {"Num7", VK_NUMPAD7},  {"Num8", VK_NUMPAD8},
    {"Num9", VK_NUMPAD9},
};

int failures = 0;

void fail(const std::string& what) {
    std::printf("FAIL %s\n", what.c_str());
    ++failures;
}

// The code each name must have, from the sources above.
std::map<std::string, unsigned> expectedCodes() {
    std::map<std::string, unsigned> expected(std::begin(windowsNames), std::end(windowsNames));
    expected.insert(std::begin(shortNames), std::end(shortNames));
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        expected[std::string(1, letter)] = 0x41u + (letter - 'A');
    for (unsigned n = 1; n <= 24; ++n) {
        char name[4];
        std::snprintf(name, sizeof name, "F%u", n);
        expected[name] = 0x70u + n - 1;
    }
    return expected;
}
} // namespace

int main() {
    const std::map<std::string, unsigned> expected = expectedCodes();
    for (size_t i = 0; i < keyNameCount; ++i) {
        const std::string name(keyNames[i].name);
        const auto source = expected.find(name);
        if (source == expected.end()) {
            fail(name + " has no source to check it against");
            continue;
        }
        char text[96];
        std::snprintf(text, sizeof text, "%s is %u in the table, %u in the source", name.c_str(),
                      static_cast<unsigned>(keyNames[i].code), source->second);
        if (keyNames[i].code != source->second) fail(text);
        if (keyCodeFromName(name) != source->second) fail(name + " is not found by its name");
    }
    if (keyNameCount != expected.size()) fail("the table and the source hold different names");
    std::printf("%zu key names checked: %d failure(s)\n", keyNameCount, failures);
    return failures ? 1 : 0;
}
