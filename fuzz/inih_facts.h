// What the settings fuzzer's own inih read found in a file, line by line and key by key, for
// holding the plug-in's report against it. It comes from inih's handler calls alone: every key
// line and continuation with its section and name, every section header, and each line's number.
#pragma once

#include "report/settings_report.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Names compared as INIReader compares them: lowered, here in the C locale.
inline bool sameLowered(std::string_view a, std::string_view b) {
    const auto lowered = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k)
        if (lowered(a[k]) != lowered(b[k])) return false;
    return true;
}

enum class InihLineKind : uint8_t { unhanded, header, key, continuation };

struct InihLine {
    InihLineKind kind = InihLineKind::unhanded;
    uint32_t sectionAt = 0, sectionSize = 0; // in InihFacts::names: a header's name, a key's section
    uint32_t nameAt = 0, nameSize = 0;       // the name inih handed (a continuation: its key's)
    uint32_t row = 0;                        // keys and continuations: the settings key named, or keyCount
};

// One settings key in [Config], in the plug-in's order of keys.
struct InihKey {
    std::string_view key;
    bool present = false;       // inih gave it a value in [Config], maybe an empty one
    bool used = false;          // the value read from its text is in force (not the default)
    int firstLine = 0;          // its first key line in [Config]
    std::string_view firstText; // the first line of its joined text: the one that is read
};

struct InihFacts {
    std::string_view bytes;       // the file as written
    std::string_view text;        // the text inih read: each line cut at its first NUL
    std::vector<uint32_t> starts; // where each line of the text starts, line 1 first
    std::vector<InihLine> lines;  // by line number - 1
    std::string names;            // the sections and names the lines point into
    char lastName[50] = "";       // inih's name for continuations: the last key line's, cleared by a header
    bool anyHandled = false;      // inih handed some line to its handler
    bool sawConfig = false;       // a header whose name is Config in any case
    int firstHeaderLine = 0;      // 0 for none
    std::vector<InihKey> keys;

    std::string_view section(const InihLine& line) const {
        return std::string_view(names).substr(line.sectionAt, line.sectionSize);
    }
    std::string_view name(const InihLine& line) const {
        return std::string_view(names).substr(line.nameAt, line.nameSize);
    }
    // Line n of the text, without its line break.
    std::string_view line(size_t n) const;
};

// Makes ready to record a read of the text (the plug-in's reader's text: lines cut at a NUL),
// with this many settings keys.
void beginInihFacts(InihFacts& facts, std::string_view text, size_t keyCount);
// Records one call of inih's handler: a header (no name), a key line or a continuation, told
// apart by inih's own rule on its own state. Returns the line.
InihLine& noteInihLine(InihFacts& facts, const char* section, const char* name, int lineNumber);

// Aborts, naming the claim, when a claim of the report contradicts the facts: a row's source,
// a warning about a line that inih did not read as the warning says, a missing warning for a
// continuation or a key outside [Config], a file called UTF-16 or said to have no [Config]
// section when inih read one, or a quote longer than its bound. `reloading`: the report is of
// a reload, which keeps enable_on_default.
void checkReportClaims(const SettingsReport& report, const InihFacts& facts, bool reloading);
