// The report's claims held against the fuzzer's own inih read (inih_facts.h). A warning about a
// line is checked against what inih did with that line: the wording is the report's, the facts
// are inih's. Where nothing is left unlisted, every continuation, repeated key, unknown key and
// key outside [Config] must also have its warning.
#include "inih_facts.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {
// No warning is longer: the longest echoes a value's line (at most 199 characters) and its fix;
// a quote holds at most 60 characters. A row's reason quotes once.
constexpr size_t longestWarning = 512;
constexpr size_t longestReason = 160;
constexpr size_t quoteLength = 60;

const std::string_view continuationText = "the line is indented, so it continues the value of ";
const std::string_view skippedText = "not a section, key or comment, so it is skipped: \"";
const std::string_view cutText =
    "longer than 199 characters: only the first 199 are read, the rest is dropped";
const std::string_view nulText = "a NUL byte ends the line's text; the rest is ignored";
const std::string_view notUtf8Text = "the text is not UTF-8: save the file as UTF-8";

[[noreturn]] void contradiction(const char* claim, std::string_view said) {
    std::fprintf(stderr, "settings fuzz: the report says \"%.*s\", but %s\n", static_cast<int>(said.size()),
                 said.data(), claim);
    std::abort();
}

void require(bool holds, const char* claim, std::string_view said) {
    if (!holds) contradiction(claim, said);
}

bool isConfig(std::string_view section) { return sameLowered(section, "config"); }

// Whether the text is the pieces one after the other, or (whole false) begins with them.
bool readsAs(std::string_view text, std::initializer_list<std::string_view> pieces, bool whole = true) {
    for (std::string_view piece : pieces) {
        if (!text.starts_with(piece)) return false;
        text.remove_prefix(piece.size());
    }
    return !whole || text.empty();
}

// As much of a quoted text as a quote holds.
std::string_view quoteStart(std::string_view text) { return text.substr(0, quoteLength); }

// Line n of the file as written, up to its line break.
std::string_view byteLine(const InihFacts& facts, size_t n) {
    size_t at = n == 0 ? facts.bytes.size() : 0;
    for (size_t k = 1; k < n && at < facts.bytes.size(); ++k) {
        const size_t lineBreak = facts.bytes.find('\n', at);
        at = lineBreak == std::string_view::npos ? facts.bytes.size() : lineBreak + 1;
    }
    const std::string_view rest = facts.bytes.substr(at);
    return rest.substr(0, rest.find('\n'));
}

bool hasByteAbove127(std::string_view line) {
    for (char c : line.substr(0, line.find('\0')))
        if (static_cast<unsigned char>(c) > 127) return true;
    return false;
}

// inih reads 199 characters of a line; it was cut when more than a carriage return followed.
bool isCut(std::string_view line) {
    return line.size() > 199 && line.find_first_not_of('\r', 199) != line.npos;
}

enum Category { continuation, repeat, unknown, outside, categories };

// A key line's warning: outside [Config], unknown, or given again after its first line.
Category checkKeyWarning(std::string_view warning, std::string_view rest, size_t n, const InihLine& line,
                         const InihFacts& facts) {
    const std::string_view section = facts.section(line), name = facts.name(line);
    const std::string_view named = name.empty() ? "a key with no name" : name;
    if (!isConfig(section)) {
        const bool before = section.empty() && (facts.firstHeaderLine == 0 || facts.firstHeaderLine > int(n));
        const std::string_view ignored = ", not in [Config], so it is ignored";
        require(before ? readsAs(rest, {named, " is before any section header", ignored})
                       : readsAs(rest, {named, " is in section [", section, "]", ignored}),
                "inih read that line as a key outside [Config]", warning);
        return outside;
    }
    if (line.row == facts.keys.size()) {
        require(readsAs(rest, {"unknown key \"", quoteStart(name)}, false),
                "inih read that line as an unknown key in [Config]", warning);
        return unknown;
    }
    const InihKey& key = facts.keys[line.row];
    char digits[16];
    const std::string_view first(digits,
                                 std::to_chars(digits, digits + sizeof digits, key.firstLine).ptr - digits);
    require(key.firstLine != int(n) && readsAs(rest,
                                               {key.key, " is given again (first on line ", first,
                                                "); the value read is \"", quoteStart(key.firstText)},
                                               false),
            "inih read that line as a setting's first key line, or as a repeat of another", warning);
    return repeat;
}

// Checks a warning that names line n; returns what it was about, or categories for the kinds
// that are not counted. The bytes' warnings may name a line that holds only a NUL, which inih
// never reads as a line.
Category checkLineWarning(std::string_view warning, std::string_view rest, size_t n, const InihFacts& facts) {
    if (rest == nulText) require(byteLine(facts, n).find('\0') != rest.npos, "that line has no NUL", warning);
    if (rest == notUtf8Text) require(hasByteAbove127(byteLine(facts, n)), "that line is ASCII", warning);
    if (rest == nulText || rest == notUtf8Text) return categories;
    require(n >= 1 && n <= facts.lines.size(), "inih read no such line", warning);
    if (rest == cutText) require(isCut(facts.line(n)), "inih read that line whole", warning);
    if (rest == cutText) return categories;
    const InihLine& line = facts.lines[n - 1];
    switch (line.kind) {
    case InihLineKind::header:
        require(readsAs(rest, {"section [", facts.section(line), "] is not [Config]"}, false),
                "inih read that line as a header of another name", warning);
        return categories;
    case InihLineKind::unhanded:
        require(readsAs(rest, {skippedText, facts.line(n).substr(0, quoteLength)}, false),
                "inih handed that line over as a key, or it says otherwise", warning);
        return categories;
    case InihLineKind::key:
        return checkKeyWarning(warning, rest, n, line, facts);
    case InihLineKind::continuation:
        require(isConfig(facts.section(line)) &&
                    readsAs(rest, {continuationText, facts.name(line),
                                   "; remove the indentation if it is a key of its own"}),
                "inih joins that line to another key, or to one outside [Config]", warning);
        return continuation;
    }
    return categories;
}

// What inih's read calls for in each counted category, where nothing is left unlisted.
void expectedCounts(const InihFacts& facts, size_t (&count)[categories]) {
    for (size_t n = 1; n <= facts.lines.size(); ++n) {
        const InihLine& line = facts.lines[n - 1];
        if (line.kind != InihLineKind::key && line.kind != InihLineKind::continuation) continue;
        const bool config = isConfig(facts.section(line));
        const size_t row = line.row;
        const bool known = row < facts.keys.size();
        if (line.kind == InihLineKind::continuation && config && known) ++count[continuation];
        if (line.kind != InihLineKind::key) continue;
        if (!config)
            ++count[outside];
        else if (!known)
            ++count[unknown];
        else if (facts.keys[row].firstLine != int(n))
            ++count[repeat];
    }
}

// "line N: " and the rest; n is 0 for a warning about no line.
std::string_view afterLineNumber(std::string_view warning, size_t& n) {
    n = 0;
    if (!warning.starts_with("line ")) return warning;
    size_t at = 5;
    while (at < warning.size() && warning[at] >= '0' && warning[at] <= '9')
        n = n * 10 + size_t(warning[at++] - '0');
    require(warning.substr(at, 2) == ": ", "a line warning reads \"line N: ...\"", warning);
    return warning.substr(at + 2);
}

bool startsAsUtf16(std::string_view b) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(b[k]); };
    if (b.size() >= 2 && ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF)))
        return true;
    if (b.size() < 4) return false;
    const auto nulAt = [&](size_t side) {
        return byte(side) == 0 && byte(side + 2) == 0 && byte(1 - side) != 0 && byte(3 - side) != 0;
    };
    return nulAt(0) || nulAt(1);
}

// Whether a warning says that every setting takes its default: those about the whole file.
bool saysEveryDefault(std::string_view warning, const SettingsReport& report) {
    return warning.starts_with("the file is saved as UTF-16") ||
           warning.starts_with("there is no [Config] section") || warning.starts_with(report.file);
}

void checkRows(const SettingsReport& report, const InihFacts& facts, bool reloading) {
    require(report.settings.size() == facts.keys.size(), "the keys are not one row each", "");
    for (size_t i = 0; i < facts.keys.size(); ++i) {
        const SettingOutcome& s = report.settings[i];
        const InihKey& key = facts.keys[i];
        require(s.row->key == key.key, "the rows are not in the keys' order", s.row->key);
        const bool read = !reloading || key.key != "enable_on_default";
        const bool fallsBack = read && key.present && !key.used;
        require(s.present == key.present, "inih's [Config] says otherwise whether the key is there", key.key);
        require(s.fromFile == (read && key.present && key.used), "its value is not (or is) the file's",
                key.key);
        require(s.reason.empty() != fallsBack,
                "the reason is given exactly when the default replaces a value", s.reason);
        require(s.reason.size() <= longestReason && s.reason.find('\n') == s.reason.npos,
                "a reason is one short line", s.reason);
        if (!fallsBack || report.unlistedWarnings > 0) continue;
        bool warned = false;
        for (const std::string& w : report.warnings) warned = warned || readsAs(w, {key.key, ": "}, false);
        require(warned, "no warning says why the key's value is not used", key.key);
    }
}
} // namespace

void checkReportClaims(const SettingsReport& report, const InihFacts& facts, bool reloading) {
    checkRows(report, facts, reloading);
    bool anyFromFile = false;
    for (const SettingOutcome& s : report.settings) anyFromFile = anyFromFile || s.fromFile;
    const bool utf16 = startsAsUtf16(facts.bytes) && !facts.anyHandled;
    bool saidUtf16 = false, saidNoConfig = false;
    size_t count[categories] = {};
    for (const std::string& w : report.warnings) {
        require(w.size() <= longestWarning && w.find('\n') == w.npos, "a warning is one short line", w);
        require(!anyFromFile || !saysEveryDefault(w, report), "a row says \"from the file\"", w);
        saidUtf16 = saidUtf16 || w.starts_with("the file is saved as UTF-16");
        saidNoConfig = saidNoConfig || w.starts_with("there is no [Config] section");
        size_t n = 0;
        const std::string_view rest = afterLineNumber(w, n);
        if (n == 0) continue;
        const Category about = checkLineWarning(w, rest, n, facts);
        if (about != categories) ++count[about];
    }
    require(saidUtf16 == utf16, utf16 ? "the file is UTF-16, which goes unsaid" : "the file is not UTF-16",
            "the file is saved as UTF-16");
    require(saidNoConfig == (!utf16 && !facts.sawConfig),
            facts.sawConfig ? "inih read a [Config] header"
                            : "there is no [Config] header, which goes unsaid",
            "there is no [Config] section");
    if (report.unlistedWarnings > 0 || utf16) return;
    size_t expected[categories] = {};
    expectedCounts(facts, expected);
    static const char* const missing[categories] = {
        "a continuation of a key goes unsaid", "a repeated key goes unsaid", "an unknown key goes unsaid",
        "a key outside [Config] goes unsaid"};
    for (size_t c = 0; c < categories; ++c)
        require(count[c] == expected[c], missing[c], std::to_string(count[c]) + " such warnings");
}
