/*
 * Compares two names for equality ignoring only ASCII letter case, so lengths must match and every
 * other byte compares exactly.
 */
#include "settings/text_match.h"

#include <algorithm>

namespace {
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
} // namespace

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}
