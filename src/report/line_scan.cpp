#include "report/line_scan.h"

#include "settings/settings.h"
#include "settings/text_match.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {
// White space exactly as inih takes it in this process: the C runtime's isspace, in the game's
// locale (in code pages 1252 and 1254 the non-breaking space, byte A0, is white space too).
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// inih's view of a line: past a UTF-8 byte-order mark on line 1, without white space at either end.
std::string_view trimmedText(const IniLine& line) {
    size_t from = line.number == 1 && line.text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    size_t to = line.text.size();
    while (from < to && isSpace(line.text[from])) ++from;
    while (to > from && isSpace(line.text[to - 1])) --to;
    return std::string_view(line.text).substr(from, to - from);
}

// The name of a "[section]" line as inih takes it, or false when inih rejects the header: the
// closing bracket must come before any inline comment (a ";" after white space).
bool sectionName(std::string_view trimmed, std::string& name) {
    bool wasSpace = false;
    for (size_t k = 1; k < trimmed.size(); ++k) {
        if (trimmed[k] == ']') {
            name = trimmed.substr(1, std::min<size_t>(k - 1, 49)); // inih keeps 49 characters
            return true;
        }
        if (wasSpace && trimmed[k] == ';') return false;
        wasSpace = isSpace(trimmed[k]);
    }
    return false;
}

// A line that inih did not hand to its handler, by inih's own order of tests: a comment, a
// header, or else a line it skipped.
IniLineKind unhandledKind(IniLine& line) {
    const std::string_view trimmed = trimmedText(line);
    if (trimmed.empty()) return IniLineKind::blank;
    if (trimmed[0] == ';' || trimmed[0] == '#') return IniLineKind::comment;
    if (trimmed[0] == '[')
        return sectionName(trimmed, line.section) ? IniLineKind::section : IniLineKind::skipped;
    return IniLineKind::skipped;
}

// Only headers, keys and continuations have a section.
void classifyLine(LineScan& scan) {
    IniLine& line = scan.line;
    if (scan.handled)
        line.kind = scan.continues ? IniLineKind::continuation : IniLineKind::key;
    else
        line.kind = unhandledKind(line);
    line.headed = scan.sawHeader;
    scan.sawHeader = scan.sawHeader || line.kind == IniLineKind::section;
    scan.sawConfig = scan.sawConfig || sameName(line.section, settingsSection);
    addLineWarnings(scan.warnings, line);
}

void lineBegins(void* context, const char* text) {
    auto& scan = *static_cast<LineScan*>(context);
    if (scan.started) classifyLine(scan);
    scan.started = true;
    scan.handled = false;
    ++scan.line.number;
    scan.line.text.assign(text, std::strcspn(text, "\n"));
    scan.line.cut = false;
    scan.line.section.clear();
    scan.line.name.clear();
}

void lineCut(void* context) { static_cast<LineScan*>(context)->line.cut = true; }

void lineHandled(void* context, const char* section, const char* name, bool continues) {
    auto& scan = *static_cast<LineScan*>(context);
    scan.handled = true;
    scan.continues = continues;
    scan.line.section = section;
    scan.line.name = name;
}
} // namespace

IniLineWatcher lineScanWatcher(LineScan& scan) { return {&scan, lineBegins, lineCut, lineHandled}; }

void finishLineScan(LineScan& scan) {
    if (scan.started) classifyLine(scan);
    scan.started = false;
}
