#include "report/float_text.h"

#include "settings/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {
// printf's "%.*e" with `digits` significant digits, its decimal separator made a point. printf
// writes the separator of the process's locale (a comma in German or Turkish), which the
// plug-in's reader rightly does not take; its digits and exponent are the same in every locale.
// In the "C" locale the text is exactly printf's.
void printScientific(char (&text)[48], double value, int digits) {
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    char* separator = text + (text[0] == '-' ? 2 : 1); // after the one digit before it
    if (*separator == 'e') return;
    const char* fraction = separator;
    while (*fraction < '0' || *fraction > '9') ++fraction;
    *separator = '.';
    std::memmove(separator + 1, fraction, std::strlen(fraction) + 1);
}

// printf's exponent after its "e": a sign, then decimal digits ("-09" is minus nine).
int exponentValue(const char* text) {
    int value = 0;
    for (const char* digit = text + 1; *digit >= '0' && *digit <= '9'; ++digit)
        value = value * 10 + (*digit - '0');
    return *text == '-' ? -value : value;
}

// "4.025e+01" as "40.25"; very large and very small values stay in scientific notation.
std::string plainDecimal(const std::string& scientific) {
    const size_t e = scientific.find('e');
    const int exponent = exponentValue(scientific.c_str() + e + 1);
    if (exponent < -5 || exponent > 15) return scientific;
    std::string digits;
    for (size_t k = 0; k < e; ++k)
        if (scientific[k] >= '0' && scientific[k] <= '9') digits += scientific[k];
    const std::string sign = scientific[0] == '-' ? "-" : "";
    if (exponent < 0) return sign + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    const size_t whole = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= whole) return sign + digits + std::string(whole - digits.size(), '0');
    return sign + digits.substr(0, whole) + "." + digits.substr(whole);
}
} // namespace

// printf does the rounding rather than std::to_chars, whose tables would double the size of the
// DLL.
std::string floatText(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char text[48] = "";
    for (int digits = 1; digits <= 9; ++digits) {
        printScientific(text, static_cast<double>(value), digits);
        const std::optional<double> back = realFromText(text);
        if (back && static_cast<float>(*back) == value) break;
    }
    return plainDecimal(text);
}
