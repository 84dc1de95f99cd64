/*
 * Builds the settings report's warning list from a finished read: the file's own state, the line
 * scan's warnings, each key's value, and the keyboard and controller combinations.
 * addSettingsWarnings runs these steps in a fixed order, and keepListedWarnings trims at the end,
 * so the call order is both the order a player reads the warnings in and what decides which ones
 * fall past listedWarningLimit. The value checks read the global settings record, so the read must
 * already have stored its values there, and they index file.keys in step with report.settings.
 */
#include "report/settings_warnings.h"

#include "report/report_text.h"
#include "settings/game_inputs.h"
#include "settings/key_names.h"

#include <cmath>

namespace {
// A folder or an unopened file gives one warning and nothing else here. Only an opened file has an
// encoding to judge: "UTF-16" names the whole file, while "NUL" and any other non-empty name point
// at file.encodingLine.
void fileWarnings(SettingsReport& report, const SettingsFile& file) {
    if (file.isFolder) {
        report.warnings.push_back(
            joined({report.file, " is a folder, not a file: every setting takes its default"}));
        return;
    }
    if (!file.opened) {
        report.warnings.push_back(
            joined({report.file, " cannot be opened: the settings file must sit in ", report.folder,
                    ", the game's working folder, next to the game's executable; every "
                    "setting takes its default"}));
        return;
    }
    if (file.encoding == "UTF-16")
        report.warnings.push_back(
            "the file is saved as UTF-16 (Notepad's \"Unicode\"), which cannot be read: "
            "save it as UTF-8; every setting takes its default");
    else if (file.encoding == "NUL")
        report.warnings.push_back(
            lineWarning(file.encodingLine, {"a NUL byte ends the line's text; the rest is ignored"}));
    else if (!file.encoding.empty())
        report.warnings.push_back(
            lineWarning(file.encodingLine, {"the text is not UTF-8: save the file as UTF-8"}));
}

// The scan's warnings, each repeated key's with the value that the whole read settled.
void listLineWarnings(SettingsReport& report, const SettingsFile& file, LineWarnings& lines) {
    // Each repeat pairs an index into lines.listed with a row, and that row's final key text is
    // appended to the warning, so it names the value the read settled on. This has to run before
    // the strings are moved out below.
    for (const auto& [listed, row] : lines.repeats) lines.listed[listed] += quoted(file.keys[row].text);
    // This only sets capacity: room for the line warnings plus two per setting row. More warnings
    // still fit, at the cost of a reallocation.
    report.warnings.reserve(report.warnings.size() + lines.listed.size() + 2 * settingRowCount);
    for (std::string& warning : lines.listed) report.warnings.push_back(std::move(warning));
    report.unlistedWarnings += lines.unlisted;
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// What the number at the start of a value's first line left unread; "" for a key name.
std::string unreadText(const SettingRow& row, const std::string& first) {
    if (isGameInputSetting(row)) return ""; // a button is a name or a hash as a whole
    const char* end = first.c_str();
    if (isRealSetting(row))
        realFromText(first.c_str(), &end);
    else
        integerFromText(first.c_str(), &end);
    // When no number can be read, end stays at the start. Such a value gets no unread-text
    // warning, only its fallback reason.
    if (end == first.c_str()) return "";
    return trimmed(end);
}

bool digitAt(const std::string& text, size_t k) {
    return k < text.size() && text[k] >= '0' && text[k] <= '9';
}

// "7,2" was read as 7; a fraction in a whole-number key; text after the number.
void unreadTextWarning(SettingsReport& report, const SettingOutcome& s, const std::string& first) {
    const std::string rest = unreadText(*s.row, first);
    if (rest.empty()) return;
    const bool real = isRealSetting(*s.row);
    const std::initializer_list<std::string_view> head = {s.row->key, " = ", first, " was read as ", s.value};
    // For example, a real key written "7,2" is read as 7 with rest ",2", and the advice turns the
    // comma into a point to give "7.2". A whole-number key written "3.5" leaves ".5" and is told
    // it takes whole numbers. "60 wide" leaves "wide", which is reported as ignored.
    if (real && rest[0] == ',' && digitAt(rest, 1)) {
        std::string fixed = first;
        // rest starts with a comma, so first contains one and find cannot return npos.
        fixed[fixed.find(',')] = '.';
        report.warnings.push_back(
            joined({joined(head), "; write ", fixed, " (the decimal separator is a point)"}));
    } else if (!real && (rest[0] == '.' || rest[0] == ',') && digitAt(rest, 1)) {
        report.warnings.push_back(joined({joined(head), ": it takes whole numbers"}));
    } else {
        report.warnings.push_back(joined({joined(head), "; the rest, ", quoted(rest),
                                          ", is ignored (a comment after a value starts with \" ;\")"}));
    }
}

bool isFieldOfView(const SettingRow& row) {
    return row.field == SettingField(&Settings::defaultFov) ||
           row.field == SettingField(&Settings::shortFov) || row.field == SettingField(&Settings::longFov);
}

// Why a value read as written cannot serve the camera; "" when it can.
std::string unusableBecause(const SettingRow& row) {
    // This judges the value now held in the global settings record, not the text, so it only works
    // after the read has stored that value.
    if (auto real = std::get_if<float Settings::*>(&row.field)) {
        const float value = settings.**real;
        // Both comparisons are false for a NaN, so a NaN field of view is reported just like one
        // outside (0, 180).
        if (isFieldOfView(row))
            return value > 0.0f && value < 180.0f ? ""
                                                  : "a field of view must be above 0 and below 180 degrees";
        return std::isfinite(value) ? "" : "a sensitivity must be a finite number";
    }
    if (auto code = std::get_if<uint32_t Settings::*>(&row.field))
        return settings.**code < 255
                   ? ""
                   : "no key has a code of 255 or more, so this combination can never be held";
    // Signed-integer and game-input fields reach this point. Of those, only autoCenterTime is
    // checked.
    const bool idleTime = row.field == SettingField(&Settings::autoCenterTime);
    return idleTime && settings.autoCenterTime < 0 ? "use 0 or more" : "";
}

void unusableValueWarning(SettingsReport& report, const SettingOutcome& s) {
    const std::string because = unusableBecause(*s.row);
    if (!because.empty()) report.warnings.push_back(joined({s.row->key, " is ", s.value, ": ", because}));
}

// A key that is present but gave its default: the same reason as in the table, with the value used.
void fallbackWarning(SettingsReport& report, const SettingOutcome& s) {
    report.warnings.push_back(joined({s.row->key, ": ", s.reason, "; the default ", s.value, " is used"}));
}

void valueWarnings(SettingsReport& report, const SettingsFile& file) {
    // i indexes report.settings and file.keys together, so both must hold one entry per setting
    // row, in the same order.
    for (size_t i = 0; i < report.settings.size(); ++i) {
        const SettingOutcome& s = report.settings[i];
        if (s.read && !s.reason.empty()) fallbackWarning(report, s);
        // Keys kept at a reload, or whose value did not come from the file, are skipped: their
        // text did not set the value in force.
        if (!s.read || !s.fromFile) continue;
        const std::string& text = file.keys[i].text;
        // Only the text up to the first newline is judged. When there is no newline, find returns
        // npos and substr keeps the whole text.
        unreadTextWarning(report, s, text.substr(0, text.find('\n')));
        unusableValueWarning(report, s);
    }
}

void combinationWarning(SettingsReport& report) {
    // This catches only a key-by-key match: enable 1 with disable 1, and enable 2 with disable 2.
    // The same keys in swapped order return here.
    if (settings.enableKey1 != settings.disableKey1 || settings.enableKey2 != settings.disableKey2) return;
    report.warnings.push_back(joined({"the enable and disable combinations are the same keys (",
                                      combinationName(settings.enableKey1, settings.enableKey2),
                                      "): while they are held the camera switches off and on again every "
                                      "other frame"}));
}
// One button without the other, or one button twice.
void padPairWarnings(SettingsReport& report, const char* name, GameInput first, GameInput second) {
    const std::string pair = joined({name, "_pad1 and ", name, "_pad2"});
    // This is true when exactly one of the two buttons is none. For example, enable_pad1 = RB with
    // enable_pad2 = none names RB and says the pair does nothing.
    if ((first == GameInput::none) != (second == GameInput::none)) {
        const bool firstSet = first != GameInput::none;
        const bool disable = std::string_view(name) == "disable";
        report.warnings.push_back(
            joined({name, firstSet ? "_pad1 is " : "_pad2 is ", gameInputText(firstSet ? first : second),
                    " but ", name, firstSet ? "_pad2" : "_pad1",
                    " is none: a controller combination takes two buttons, so ", pair, " do nothing",
                    disable ? " (with neither, the enable combination switches the camera off too)" : ""}));
    } else if (first != GameInput::none && first == second) {
        report.warnings.push_back(joined({pair, " are the same button, ", gameInputText(first),
                                          ": pressing it alone is the combination"}));
    }
}

void padCombinationWarnings(SettingsReport& report) {
    padPairWarnings(report, "enable", settings.enablePad1, settings.enablePad2);
    padPairWarnings(report, "disable", settings.disablePad1, settings.disablePad2);
    const GameInput on1 = settings.enablePad1, on2 = settings.enablePad2;
    const GameInput off1 = settings.disablePad1, off2 = settings.disablePad2;
    // Only a full enable pair is compared, since a half-set pair was already warned about above.
    // The disable pair matches it in either order.
    if (on1 == GameInput::none || on2 == GameInput::none) return;
    if (!((off1 == on1 && off2 == on2) || (off1 == on2 && off2 == on1))) return;
    report.warnings.push_back(joined({"the controller's disable combination is its enable combination (",
                                      padCombinationName(on1, on2),
                                      "): that one combination already switches the camera on and off, "
                                      "so disable_pad1 and disable_pad2 can be left out"}));
}

// Everything after the first listedWarningLimit is counted only, wherever it came from.
void keepListedWarnings(SettingsReport& report) {
    // This runs last, so the limit covers warnings from every source. The dropped ones are added
    // to whatever count the line scan already left in unlistedWarnings.
    if (report.warnings.size() <= listedWarningLimit) return;
    report.unlistedWarnings += report.warnings.size() - listedWarningLimit;
    report.warnings.resize(listedWarningLimit);
}
} // namespace

void addSettingsWarnings(SettingsReport& report, const SettingsFile& file, LineScan& scan) {
    fileWarnings(report, file);
    // A UTF-16 file returns before the scan's warnings and the trim, so the report holds only the
    // warning fileWarnings added.
    if (file.encoding == "UTF-16") return; // nothing in it can be read, line by line either
    if (file.opened && !scan.sawConfig)
        report.warnings.push_back("there is no [Config] section, so every setting takes its default: the "
                                  "keys must follow a line that reads [Config]");
    listLineWarnings(report, file, scan.warnings);
    valueWarnings(report, file);
    combinationWarning(report);
    padCombinationWarnings(report);
    keepListedWarnings(report);
}
