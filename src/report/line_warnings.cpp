// The warnings about single lines. Whether a line deserves one is always decided, so that the
// count is right; the text (and the search for a nearest name) is made only for listed ones.
#include "report/line_scan.h"
#include "report/name_match.h"
#include "report/report_text.h"
#include "settings/setting_rows.h"
#include "settings/text_match.h"

namespace {
// Compares the section with settingsSection through sameName, the same test the line scan uses to
// decide whether a key is in [Config].
bool isConfig(const std::string& section) { return sameName(section, settingsSection); }

// The row of a known key, or settingRowCount.
size_t knownRow(const std::string& name) {
    // A linear search over settingRows in table order: the first row whose key matches wins, and
    // settingRowCount means that none matched.
    size_t i = 0;
    while (i < settingRowCount && !sameName(name, settingRows[i].key)) ++i;
    return i;
}

// Whether a warning may be listed; one that may not is counted.
bool listable(LineWarnings& w) {
    if (w.listed.empty()) w.listed.reserve(listedWarningLimit); // one allocation, not seven
    // After listedWarningLimit warnings, each further one only raises `unlisted`. Callers must
    // therefore ask only once a warning is certain, and must add nothing when the answer is false,
    // or the count would be wrong.
    if (w.listed.size() < listedWarningLimit) return true;
    ++w.unlisted;
    return false;
}

// Only a header that is not [Config] yet close to it gets a warning. Either it is [Config] with
// spaces or tabs inside the brackets ("[ Config ]"), or it is within two edits of it, case ignored
// ("[Confg]"). A header far from it, such as "[Graphics]", gets no warning.
void sectionWarning(LineWarnings& w, const IniLine& line) {
    if (isConfig(line.section)) return;
    // A name made only of spaces and tabs gives npos here, so `spaced` stays false without calling
    // substr on a bad range.
    const size_t first = line.section.find_first_not_of(" \t");
    const size_t last = line.section.find_last_not_of(" \t");
    const bool spaced = first != std::string::npos && isConfig(line.section.substr(first, last - first + 1));
    if (!spaced && !withinEdits(line.section, settingsSection, 2)) return;
    if (!listable(w)) return;
    w.listed.push_back(lineWarning(line.number, {"section [", line.section, "]",
                                                 spaced ? " is not [Config]: white space inside the brackets "
                                                          "is part of the name"
                                                        : " is not [Config]; did you mean [Config]?"}));
}

void outsideConfigWarning(LineWarnings& w, const IniLine& line) {
    if (!listable(w)) return;
    // `before` holds only when no header has come yet. A key after "[]" also has an empty section
    // but is headed, so it reads "in section []".
    const bool before = !line.headed && line.section.empty();
    w.listed.push_back(lineWarning(line.number, {line.name.empty() ? "a key with no name" : line.name, " is ",
                                                 before ? "before any section header" : "in section [",
                                                 before ? "" : line.section, before ? "" : "]",
                                                 ", not in [Config], so it is ignored"}));
}

void unknownKeyWarning(LineWarnings& w, const IniLine& line) {
    if (!listable(w)) return;
    // Only the first suggestedKeyLimit listed unknown keys are searched for a nearest setting. The
    // count rises even when the search finds nothing, so the sixth such key gets no "did you mean"
    // either way.
    const bool suggest = w.suggestions < suggestedKeyLimit;
    const std::string_view nearest = suggest ? nearestSetting(line.name) : std::string_view();
    w.suggestions += suggest;
    w.listed.push_back(lineWarning(line.number, {"unknown key ", quoted(line.name), " is ignored",
                                                 nearest.empty() ? "" : "; did you mean ", nearest,
                                                 nearest.empty() ? "" : "?"}));
}

// Keys out of place, unknown or given again; the value read is added when the read is over.
void keyWarning(LineWarnings& w, const IniLine& line) {
    // Order matters: a key outside [Config] gets only the out-of-place warning, and only a key
    // inside [Config] is looked up among the settings.
    if (!isConfig(line.section)) return outsideConfigWarning(w, line);
    const size_t row = knownRow(line.name);
    if (row == settingRowCount) return unknownKeyWarning(w, line);
    // firstLine is sized on first use; later resizes to the same size keep the recorded lines and
    // do nothing.
    w.firstLine.resize(settingRowCount);
    int& first = w.firstLine[row];
    // The first time a key appears, its line is recorded and no warning is given. This happens
    // before the limit check, so "first on line" stays right even after listing has stopped.
    if (first == 0) {
        first = line.number;
        return;
    }
    if (!listable(w)) return;
    // Stores the index that the warning is about to take in `listed`, together with the row, so
    // that the value can be appended once the read is over. A repeat past the limit is counted but
    // gets no entry here.
    w.repeats.emplace_back(w.listed.size(), row);
    w.listed.push_back(lineWarning(line.number, {settingRows[row].key, " is given again (first on line ",
                                                 std::to_string(first), "); the value read is "}));
}

void continuationWarning(LineWarnings& w, const IniLine& line) {
    // Only a continuation of a known key inside [Config] is warned about. The limit is checked
    // last, so continuations that get no warning are not counted either.
    if (!isConfig(line.section) || knownRow(line.name) == settingRowCount || !listable(w)) return;
    w.listed.push_back(
        lineWarning(line.number, {"the line is indented, so it continues the value of ", line.name,
                                  "; remove the indentation if it is a key of its own"}));
}

void skippedWarning(LineWarnings& w, const IniLine& line) {
    if (!listable(w)) return;
    w.listed.push_back(
        lineWarning(line.number, {"not a section, key or comment, so it is skipped: ", quoted(line.text)}));
}

void cutWarning(LineWarnings& w, const IniLine& line) {
    if (!listable(w)) return;
    w.listed.push_back(lineWarning(
        line.number, {"longer than 199 characters: only the first 199 are read, the rest is dropped"}));
}
} // namespace

// A line has one kind, so at most one of the first four warnings applies. The cut check is
// separate: a cut key line can give two warnings, and a cut comment or blank line gives only the
// cut one.
void addLineWarnings(LineWarnings& warnings, const IniLine& line) {
    if (line.kind == IniLineKind::section) sectionWarning(warnings, line);
    if (line.kind == IniLineKind::key) keyWarning(warnings, line);
    if (line.kind == IniLineKind::continuation) continuationWarning(warnings, line);
    if (line.kind == IniLineKind::skipped) skippedWarning(warnings, line);
    if (line.cut) cutWarning(warnings, line);
}
