/*
 * Builds report lines from string_view pieces into a single string. Its capacity is reserved from
 * the pieces' total length first, so each line costs one allocation. `quoted` bounds how much of a
 * file's text ends up in a warning.
 */
#include "report/report_text.h"

#include <charconv>

namespace {
void append(std::string& text, std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) text += piece;
}

size_t totalSize(std::initializer_list<std::string_view> pieces) {
    size_t size = 0;
    for (std::string_view piece : pieces) size += piece.size();
    return size;
}
} // namespace

std::string joined(std::initializer_list<std::string_view> pieces) {
    std::string text;
    text.reserve(totalSize(pieces));
    append(text, pieces);
    return text;
}

std::string lineWarning(int line, std::initializer_list<std::string_view> pieces) {
    char number[16];
    // to_chars writes the digits without a terminator, and its returned ptr minus the buffer start
    // is their count. Sixteen bytes hold any int, sign included.
    const std::string_view digits(number, std::to_chars(number, number + sizeof number, line).ptr - number);
    std::string text;
    // sizeof of the literal counts its seven characters plus the terminator, so the reserve is one
    // byte more than the text needs.
    text.reserve(sizeof "line : " + digits.size() + totalSize(pieces));
    append(text, {"line ", digits, ": "});
    append(text, pieces);
    return text;
}

std::string quoted(std::string_view text) {
    const std::string_view line = text.substr(0, text.find('\n'));
    const bool cut = line.size() > quotedLength;
    // A 70-character first line keeps its first 60 characters, followed by `"...`. A line of
    // exactly 60 characters gets a plain closing quote.
    return joined({"\"", line.substr(0, quotedLength), cut ? "\"..." : "\""});
}
