/*
 * Turns a finished read of the settings file into a SettingsReport and then into text.
 * reportSettingsRead closes the line scan and records the file's full path. For every settings
 * row, in table order, it records the value the record now holds, whether the key was present, and
 * whether its text converted or why the default stands; it then adds the warnings.
 * describeSettings prints one report. describeSettingsChanges compares two reports row by row
 * after a reload.
 */
#include "report/settings_report.h"

#include "host/platform.h"
#include "report/float_text.h"
#include "report/name_match.h"
#include "report/report_text.h"
#include "report/settings_warnings.h"
#include "settings/game_inputs.h"
#include "settings/key_names.h"

#include <cstdio>

SettingsReport settingsReport;

namespace {
bool isAbsolute(const std::string& path) {
    // A leading slash or backslash counts as absolute everywhere. A drive letter's colon counts
    // only where the separator is a backslash, so "C:x.ini" is taken as absolute there.
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return true;
    return pathSeparator == '\\' && path.size() > 1 && path[1] == ':';
}

std::string currentFolder() {
    char buffer[1024];
    const char* folder = workingFolder(buffer, sizeof buffer);
    return folder ? folder : "(the working folder)";
}

std::string keyCodeText(uint32_t code) {
    // Codes from 255 up are shown with "(never held)" and no name lookup. Lower codes get their
    // display name in brackets when keyDisplayName has one, and the bare number otherwise.
    if (code >= 255) return joined({std::to_string(code), " (never held)"});
    const std::string_view name = keyDisplayName(code);
    return name.empty() ? std::to_string(code) : joined({std::to_string(code), " (", name, ")"});
}

// The value exactly as the settings record holds it.
std::string storedValue(const SettingRow& row) {
    // Each alternative of the field is formatted by its type. Floats go through floatText, so the
    // text reads back as the very float stored.
    if (auto real = std::get_if<float Settings::*>(&row.field)) return floatText(settings.**real);
    if (auto code = std::get_if<uint32_t Settings::*>(&row.field)) return keyCodeText(settings.**code);
    if (auto input = std::get_if<GameInput Settings::*>(&row.field)) return gameInputText(settings.**input);
    return std::to_string(settings.*std::get<int32_t Settings::*>(row.field));
}

bool converts(const SettingRow& row, const std::string& text) {
    // Decides fromFile by running the text through the parser for the row's type, so the report
    // agrees with the value that was stored.
    if (isRealSetting(row)) return realFromText(text.c_str()).has_value();
    if (isGameInputSetting(row)) return gameInputFromText(text).has_value();
    if (std::holds_alternative<uint32_t Settings::*>(row.field))
        return keyCodeFromText(text.c_str()).has_value();
    return integerFromText(text.c_str()).has_value();
}

// An unknown button: the nearest button's name, if one is close.
std::string buttonFallbackReason(const std::string& text) {
    // Only the first line is judged, since continuation lines are joined to the value with '\n'.
    const std::string_view first = std::string_view(text).substr(0, text.find('\n'));
    const std::string_view nearest = nearestButtonName(first);
    return joined({"not a button or game input: ", quoted(first), nearest.empty() ? "" : " (did you mean \"",
                   nearest, nearest.empty() ? "" : "\"?)"});
}

// An input written by its name is shown by that name too, with the hash the game is asked for.
std::string namedInputValue(const SettingRow& row, const std::string& text, std::string value) {
    const std::string_view first = std::string_view(text).substr(0, text.find('\n'));
    // Decorated only when the setting is a game input, its first line is a known input name, and
    // the stored text starts with "0x". The name is upper-cased in ASCII and the stored hex value
    // follows in brackets.
    if (!isGameInputSetting(row) || !isGameInputName(first) || value.rfind("0x", 0) != 0) return value;
    std::string name(first);
    for (char& c : name) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return joined({name, " (", value, ")"});
}

// Why a present key's text gave the default.
std::string fallbackReason(const SettingRow& row, const std::string& text) {
    // Text made only of spaces, tabs and newlines is reported as empty before any type-specific
    // reason is looked for.
    if (text.find_first_not_of(" \t\n") == std::string::npos) return "the value is empty";
    if (isGameInputSetting(row)) return buttonFallbackReason(text);
    // Floats and int32 settings get no suggestion; only key-code settings are matched against key
    // names.
    if (!std::holds_alternative<uint32_t Settings::*>(row.field))
        return joined({"not a number: ", quoted(text)});
    const std::string_view first = std::string_view(text).substr(0, text.find('\n'));
    const std::string_view nearest = nearestKeyName(first);
    return joined({"not a number or key name: ", quoted(first), nearest.empty() ? "" : " (did you mean \"",
                   nearest, nearest.empty() ? "" : "\"?)"});
}

SettingOutcome outcomeOf(const KeyText& key, const SettingRow& row, bool read) {
    SettingOutcome outcome;
    outcome.row = &row;
    outcome.read = read;
    outcome.value = storedValue(row);
    outcome.present = key.present;
    // A row that was not read on this pass, or whose key is absent, keeps fromFile false and an
    // empty reason, so the status column alone tells why.
    if (!read || !outcome.present) return outcome;
    const std::string& text = key.text;
    outcome.fromFile = converts(row, text);
    if (!outcome.fromFile) outcome.reason = fallbackReason(row, text);
    if (outcome.fromFile) outcome.value = namedInputValue(row, text, std::move(outcome.value));
    return outcome;
}

// A folder at the root of a drive or of the file system ("D:\\", "/") already ends with its
// separator; no other has one.
std::string inFolder(const std::string& folder, const char* path) {
    // "D:\\" with "a.ini" gives "D:\\a.ini", while a folder without a trailing separator gets
    // pathSeparator added between the two.
    const bool separated = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
    return joined({folder, separated ? "" : std::string_view(&pathSeparator, 1), path});
}

void reportFile(SettingsReport& report, const char* path) {
    report.folder = currentFolder();
    report.file = isAbsolute(path) ? path : inFolder(report.folder, path);
}
} // namespace

SettingsReport reportSettingsRead(const char* path, const SettingsFile& file, LineScan& scan,
                                  bool reloading) {
    // The last line is classified only here, so its warnings are in the scan before
    // addSettingsWarnings reads it. Rows and file.keys share one index. On a reload, a row not
    // marked `reloaded` is reported as not read.
    finishLineScan(scan);
    SettingsReport report;
    reportFile(report, path);
    report.opened = file.opened;
    report.settings.reserve(settingRowCount);
    for (size_t i = 0; i < settingRowCount; ++i) {
        const bool read = !reloading || settingRows[i].reloaded;
        report.settings.push_back(outcomeOf(file.keys[i], settingRows[i], read));
    }
    addSettingsWarnings(report, file, scan);
    return report;
}

namespace {
void addOutcomeLine(std::string& text, const SettingOutcome& s) {
    char line[96];
    // The padding lines up columns for short values. A longer value pushes the status right, and
    // snprintf cuts the whole line at 95 characters.
    std::snprintf(line, sizeof line, "  %-18s %-24s ", s.row->key, s.value.c_str());
    text += line;
    // A row that was not read is "kept" whatever its value. A read row that is absent from the
    // file, or whose text failed to convert, shows "default".
    text += !s.read ? "kept (read only at start)" : s.fromFile ? "from the file" : "default";
    if (!s.reason.empty()) text.append(" (").append(s.reason).append(")");
    text += '\n';
}

bool controllerKeysPresent(const SettingsReport& report) {
    for (const SettingOutcome& s : report.settings)
        if (s.present && isGameInputSetting(*s.row)) return true;
    return false;
}

// A little more than the text will take, so that it is allocated once.
size_t describedSize(const SettingsReport& report) {
    // A generous estimate: 160 for the heading lines, 80 per row for padding and status, and 5 per
    // warning for "  - " and the newline.
    size_t size = report.file.size() + 160;
    for (const SettingOutcome& s : report.settings) size += 80 + s.value.size() + s.reason.size();
    for (const std::string& warning : report.warnings) size += warning.size() + 5;
    return size;
}
} // namespace

std::string describeSettings(const SettingsReport& report, SettingRowsShown shown) {
    std::string text;
    text.reserve(describedSize(report));
    text.append("Settings: ").append(report.file).append("\n");
    // Controller rows are hidden in the short listing unless the file itself sets one of them.
    const bool controllerRows = shown == SettingRowsShown::all || controllerKeysPresent(report);
    for (const SettingOutcome& s : report.settings)
        if (controllerRows || !isGameInputSetting(*s.row)) addOutcomeLine(text, s);
    if (report.warnings.empty()) return text += "No warnings.\n";
    // The total counts the unlisted warnings too, so it can exceed the number of lines that
    // follow.
    const size_t total = report.warnings.size() + report.unlistedWarnings;
    text.append("Warnings (").append(std::to_string(total)).append("):\n");
    for (const std::string& warning : report.warnings) text.append("  - ").append(warning).append("\n");
    if (report.unlistedWarnings == 0) return text;
    return text.append("  ... and ")
        .append(std::to_string(report.unlistedWarnings))
        .append(" more, not listed (only the first ")
        .append(std::to_string(listedWarningLimit))
        .append(" are)\n");
}

namespace {
bool hasWarning(const SettingsReport& report, const std::string& warning) {
    for (const std::string& w : report.warnings)
        if (w == warning) return true;
    return false;
}
} // namespace

std::string describeSettingsChanges(const SettingsReport& before, const SettingsReport& after) {
    std::string text;
    // Rows are paired by index up to the shorter report, and only the value text is compared. A
    // row that changes from file to default with the same value is therefore not listed.
    for (size_t i = 0; i < after.settings.size() && i < before.settings.size(); ++i) {
        const SettingOutcome& was = before.settings[i];
        const SettingOutcome& now = after.settings[i];
        if (was.value != now.value)
            text += "  " + std::string(now.row->key) + ": " + was.value + " -> " + now.value + "\n";
    }
    if (text.empty()) text = "  no value changed\n";
    // A warning counts as new only if its exact text was absent before, so the same repeated key
    // reported on a different line shows up as new.
    for (const std::string& warning : after.warnings)
        if (!hasWarning(before, warning)) text += "  new warning: " + warning + "\n";
    if (after.unlistedWarnings > 0)
        text += "  ... and " + std::to_string(after.unlistedWarnings) + " more warnings, not listed\n";
    // The heading is put in front only after the body is built, since the body decides between
    // listing the changes and "no value changed".
    return "Settings read again from " + after.file + ":\n" + text;
}
