// The fuzzer's record of its own inih read (inih_facts.h), one handler call at a time.
#include "inih_facts.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
void keepName(InihFacts& facts, const char* name, uint32_t& at, uint32_t& size) {
    at = static_cast<uint32_t>(facts.names.size());
    facts.names += name;
    size = static_cast<uint32_t>(facts.names.size() - at);
}

// inih's own rule for a line it hands over: it continues a value when it begins with white
// space while inih holds a last key line's name.
bool continuesValue(const InihFacts& facts, int line) {
    const unsigned char first = static_cast<unsigned char>(facts.text[facts.starts[line - 1]]);
    return facts.lastName[0] != '\0' && std::isspace(first);
}
} // namespace

std::string_view InihFacts::line(size_t n) const {
    const std::string_view rest = text.substr(starts[n - 1]);
    return rest.substr(0, rest.find('\n'));
}

void beginInihFacts(InihFacts& facts, std::string_view text, size_t keyCount) {
    facts.text = text;
    facts.starts.push_back(0);
    for (size_t at = text.find('\n'); at != text.npos && at + 1 < text.size(); at = text.find('\n', at + 1))
        facts.starts.push_back(static_cast<uint32_t>(at + 1));
    facts.lines.resize(facts.starts.size());
    facts.names.reserve(text.size() + 64);
    facts.keys.resize(keyCount);
}

InihLine& noteInihLine(InihFacts& facts, const char* section, const char* name, int lineNumber) {
    InihLine& line = facts.lines.at(static_cast<size_t>(lineNumber - 1));
    keepName(facts, section, line.sectionAt, line.sectionSize);
    if (!name) {
        line.kind = InihLineKind::header;
        facts.lastName[0] = '\0';
        facts.sawConfig = facts.sawConfig || sameLowered(section, "config");
        if (facts.firstHeaderLine == 0) facts.firstHeaderLine = lineNumber;
        return line;
    }
    facts.anyHandled = true;
    const bool continues = continuesValue(facts, lineNumber);
    if (continues && std::strcmp(name, facts.lastName) != 0) {
        std::fprintf(stderr, "settings fuzz: inih continued line %d under another name\n", lineNumber);
        std::abort();
    }
    if (!continues) std::snprintf(facts.lastName, sizeof facts.lastName, "%s", name);
    line.kind = continues ? InihLineKind::continuation : InihLineKind::key;
    keepName(facts, name, line.nameAt, line.nameSize);
    return line;
}
