// The report's lines are put together from a few pieces each; under the sanitizers, and on the
// game's allocator, every temporary string costs more than the text itself, so a line is one
// allocation.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The pieces one after the other.
std::string joined(std::initializer_list<std::string_view> pieces);
// "line 12: " and then the pieces.
std::string lineWarning(int line, std::initializer_list<std::string_view> pieces);
// A quote holds at most this many characters of the text.
constexpr size_t quotedLength = 60;
// The text's first line in double quotes, at most quotedLength characters of it; a line that was
// longer is cut and marked by "..." after the closing quote. So a warning stays short whatever
// the value: a hostile file can join a million lines into one.
std::string quoted(std::string_view text);
