// The report's float text against glibc's printf and strtod in the "C" locale, over the edges of
// the float format and a seeded sweep of bit patterns: each text must have the significant digits
// and the power of ten of the shortest "%.*e" that reads back as the same float (read as a
// double, then narrowed, as a settings value is), written in plain decimal from 1e-05 up to below
// 1e+16 and exactly as printf writes it beyond; and in the games' locales it must be the very
// same text.
#include "report/float_text.h"

#include "game_locale.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace {
// printf's shortest "%.*e" that reads back as `value`; the process is in the "C" locale.
std::string shortestPrinted(float value) {
    char text[48];
    for (int precision = 0;; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(value));
        if (static_cast<float>(std::strtod(text, nullptr)) == value) return text;
    }
}

// A number as its sign, its significant digits without leading or trailing zeros ("0" for zero)
// and the power of ten of the first one: "-0.0625" and "-6.25e-02" are both "-625e-2".
std::string significant(std::string text) {
    const std::string sign = text[0] == '-' ? "-" : "";
    if (!sign.empty()) text.erase(0, 1);
    const size_t e = text.find('e');
    const int power = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
    const std::string mantissa = text.substr(0, e);
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::string all =
        mantissa.substr(0, point) + (point < mantissa.size() ? mantissa.substr(point + 1) : "");
    const size_t first = all.find_first_not_of('0');
    if (first == std::string::npos) return sign + "0e0";
    const int exponent = static_cast<int>(point) - 1 - static_cast<int>(first) + power;
    return sign + all.substr(first, all.find_last_not_of('0') - first + 1) + "e" + std::to_string(exponent);
}

// Every finite float the sweep takes: the format's edges, every power of two and its neighbours,
// numbers as players type them, and seeded random bit patterns.
std::vector<float> sweptFloats() {
    using limits = std::numeric_limits<float>;
    std::vector<float> values = {0.0f, 52.282005f, 7.2f, 3.6f, 45.0f, 35.0f, 16777216.0f, 16777217.0f};
    values.insert(values.end(), {limits::max(), limits::min(), limits::denorm_min(), limits::epsilon()});
    values.push_back(std::nextafter(limits::min(), 0.0f));
    for (int power = -149; power <= 127; ++power) {
        const float p = std::ldexp(1.0f, power);
        values.insert(values.end(), {p, std::nextafter(p, 0.0f), std::nextafter(p, 1e38f)});
    }
    for (int whole = 1; whole < 1000; ++whole)
        for (float scale = 1e-7f; scale < 2e7f; scale *= 10.0f)
            values.push_back(static_cast<float>(whole) * scale);
    std::mt19937 random(26);
    while (values.size() < 100000) {
        const float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
        if (std::isfinite(value)) values.push_back(value);
    }
    for (size_t k = 0, n = values.size(); k < n; ++k) values.push_back(-values[k]);
    return values;
}

// No leading zero but the one before a point, no trailing zero after it, no point at the end.
const std::regex plainForm(R"(-?(0|[1-9][0-9]*)(\.[0-9]*[1-9])?)");
} // namespace

TEST(FloatText, IsTheShortestPrintfTextThatReadsBackInEveryLocale) {
    const std::vector<float> values = sweptFloats();
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (float value : values) texts.push_back(floatText(value));
    for (size_t k = 0; k < values.size(); ++k) {
        const std::string printed = shortestPrinted(values[k]);
        const int exponent = std::stoi(printed.substr(printed.find('e') + 1));
        ASSERT_EQ(significant(texts[k]), significant(printed)) << texts[k] << " for " << printed;
        if (exponent >= -5 && exponent <= 15)
            ASSERT_TRUE(std::regex_match(texts[k], plainForm)) << texts[k] << " for " << printed;
        else
            ASSERT_EQ(texts[k], printed);
    }
    for (const char* locale : testsupport::gameLocales) {
        ASSERT_TRUE(testsupport::useGameLocale(locale));
        size_t k = 0;
        while (k < values.size() && floatText(values[k]) == texts[k]) ++k;
        const std::string differing = k < values.size() ? floatText(values[k]) : "";
        testsupport::useCLocale();
        EXPECT_EQ(k, values.size()) << "in " << locale << ": " << differing << " for " << texts[k];
    }
}
