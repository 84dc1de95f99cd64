// Fuzzes the settings file: the input bytes are the whole of Vorthmere.ini. The plug-in's own
// reads at start and at a reload (values and report) read it; every field must then hold exactly
// what the key's text converts to, or the key's default when it has no convertible text. The
// expected values are worked out here from the raw text INIReader would give with the C library's
// conversions, so a mistake in the plug-in's streaming read, conversion, saturation, narrowing or
// lookup shows up as a finding. Only a key-code text of which nothing converts takes the
// plug-in's own key-name table, and a controller key's button name its button table. The same
// read of inih's tells which lines are headers, keys and continuations, and which keys were
// applied: every claim of the report is held against those (report_claims.cpp).
#include "report/settings_report.h"
#include "settings/game_inputs.h"
#include "settings/key_names.h"
#include "settings/settings.h"
#include "shell/settings_read.h"

#include "expected_ini.h"
#include "inih_facts.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

enum class Kind { keyCode, integer, real, gameInput };

struct Expectation {
    const char* key;
    Kind kind;
    double fallback;
    // Where the plug-in keeps the value, read back as its 32 bits.
    uint32_t (*stored)();
};

template <auto Field> uint32_t storedBits() { return std::bit_cast<uint32_t>(settings.*Field); }

// The keys with their documented defaults.
const Expectation expectations[] = {
    {"enable_key1", Kind::keyCode, 17, storedBits<&Settings::enableKey1>},
    {"enable_key2", Kind::keyCode, 90, storedBits<&Settings::enableKey2>},
    {"disable_key1", Kind::keyCode, 17, storedBits<&Settings::disableKey1>},
    {"disable_key2", Kind::keyCode, 71, storedBits<&Settings::disableKey2>},
    {"enable_on_default", Kind::integer, 0, storedBits<&Settings::enableOnDefault>},
    {"sensitivity_x", Kind::real, 7.2, storedBits<&Settings::sensitivityX>},
    {"sensitivity_y", Kind::real, 3.6, storedBits<&Settings::sensitivityY>},
    {"disable_in_scope", Kind::integer, 0, storedBits<&Settings::disableInScope>},
    {"auto_center_time", Kind::integer, 0, storedBits<&Settings::autoCenterTime>},
    {"default_fov", Kind::real, 52.282005, storedBits<&Settings::defaultFov>},
    {"short_fov", Kind::real, 45.0, storedBits<&Settings::shortFov>},
    {"long_fov", Kind::real, 35.0, storedBits<&Settings::longFov>},
    {"enable_pad1", Kind::gameInput, 0, storedBits<&Settings::enablePad1>},
    {"enable_pad2", Kind::gameInput, 0, storedBits<&Settings::enablePad2>},
    {"disable_pad1", Kind::gameInput, 0, storedBits<&Settings::disablePad1>},
    {"disable_pad2", Kind::gameInput, 0, storedBits<&Settings::disablePad2>},
};

constexpr int32_t enableOnDefaultSentinel = 0x5EA1ED;

locale_t classicLocale() {
    static const locale_t classic = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return classic;
}

// A key's value as the rules give it from its text, and whether it came from the text.
struct ExpectedValue {
    uint32_t bits;
    bool converted; // some character converted, or the text named a key
};

// strtol with base 0, saturated to 32 bits; when no character converts, a key code's name or
// else the default.
ExpectedValue expectedInteger(const std::string& text, Kind kind, double fallback) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(begin, &end, 0);
    const uint32_t byDefault = static_cast<uint32_t>(static_cast<int32_t>(fallback));
    if (end == begin) {
        const std::optional<uint32_t> named = kind == Kind::keyCode ? keyCodeFromName(text) : std::nullopt;
        return {named.value_or(byDefault), named.has_value()};
    }
    if (value > INT32_MAX) value = INT32_MAX;
    if (value < INT32_MIN) value = INT32_MIN;
    return {static_cast<uint32_t>(static_cast<int32_t>(value)), true};
}

// strtod in the C locale, narrowed to float by round-to-nearest; the default when nothing converts.
ExpectedValue expectedReal(const std::string& text, double fallback) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = strtod_l(begin, &end, classicLocale());
    return {std::bit_cast<uint32_t>(static_cast<float>(end == begin ? fallback : value)), end != begin};
}

constexpr size_t keyCount = sizeof(expectations) / sizeof(expectations[0]);

// The fuzzer's own inih read. Each key's raw text is as INIReader gives it: its MakeKey lowers
// section and name with tolower, and a key given again is joined to the text before it by a line
// break unless that is empty; kept apart from INIReader's map of every key, whose allocations
// would cost more than the plug-in's whole read. The facts of each line are for the report.
struct ExpectedRead {
    std::string text[keyCount];
    InihFacts facts;
};

// The settings key a handed name is, case ignored; keyCount for none.
uint32_t keyRow(std::string_view name) {
    uint32_t row = 0;
    while (row < keyCount && !sameLowered(name, expectations[row].key)) ++row;
    return row;
}

void keepKeyText(ExpectedRead& read, uint32_t row, const char* value, int keyLine) {
    std::string& text = read.text[row];
    if (!text.empty()) text += '\n';
    text += value;
    InihKey& key = read.facts.keys[row];
    key.present = true;
    if (key.firstLine == 0) key.firstLine = keyLine;
}

int noteInihCall(void* user, const char* section, const char* name, const char* value, int lineNumber) {
    auto& read = *static_cast<ExpectedRead*>(user);
    InihLine& line = noteInihLine(read.facts, section, name, lineNumber);
    if (!name) return 1;
    line.row = keyRow(name);
    if (line.row < keyCount && sameLowered(section, "config"))
        keepKeyText(read, line.row, value, line.kind == InihLineKind::key ? lineNumber : 0);
    return 1;
}

// The game's name hash: Jenkins' one-at-a-time over the lower-cased name.
uint32_t inputNameHash(const std::string& name) {
    uint32_t hash = 0;
    for (char c : name) {
        hash += static_cast<uint32_t>(std::tolower(static_cast<unsigned char>(c)));
        hash += hash << 10;
        hash ^= hash >> 6;
    }
    hash += hash << 3;
    hash ^= hash >> 11;
    return hash + (hash << 15);
}

// A controller key's first line: none for "", "0" or "none"; a button by the plug-in's own table
// (as key names are); INPUT_ and letters, digits and "_" by the hash of the name; "0x" and
// hexadecimal digits worth at most 32 bits as that hash. Anything else names no input: the key
// keeps none, and its text is not used.
ExpectedValue expectedGameInput(const std::string& text) {
    const std::string first = text.substr(0, text.find('\n'));
    if (first.empty() || first == "0" || sameLowered(first, "none")) return {0, true};
    for (size_t i = 0; i < buttonNameCount; ++i)
        if (sameLowered(first, buttonNames[i].name))
            return {static_cast<uint32_t>(buttonNames[i].input), true};
    const char* nameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";
    if (first.size() > 6 && sameLowered(first.substr(0, 6), "input_") &&
        first.find_first_not_of(nameCharacters) == std::string::npos)
        return {inputNameHash(first), true};
    const bool hexadecimal = first.size() > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X') &&
                             first.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos;
    if (!hexadecimal) return {0, false};
    errno = 0;
    const unsigned long long hash = std::strtoull(first.c_str() + 2, nullptr, 16);
    if (errno != 0 || hash > UINT32_MAX) return {0, false};
    return {static_cast<uint32_t>(hash), true};
}

ExpectedValue expectedValue(const ExpectedRead& read, size_t i) {
    const Expectation& e = expectations[i];
    const std::string& text = read.text[i];
    if (e.kind == Kind::gameInput) return expectedGameInput(text);
    return e.kind == Kind::real ? expectedReal(text, e.fallback) : expectedInteger(text, e.kind, e.fallback);
}

bool sameValue(const Expectation& e, uint32_t stored, uint32_t expected) {
    if (stored == expected) return true;
    // NaN payloads are not part of the rules: any NaN stands for a NaN in the text.
    return e.kind == Kind::real && std::isnan(std::bit_cast<float>(stored)) &&
           std::isnan(std::bit_cast<float>(expected));
}

[[noreturn]] void fail(const char* step, const Expectation& e, uint32_t stored, uint32_t expected) {
    std::fprintf(stderr, "settings fuzz: after %s, %s holds 0x%08X, expected 0x%08X\n", step, e.key, stored,
                 expected);
    std::abort();
}

struct ExpectedFields {
    uint32_t bits[keyCount];
};

// Reads the text with inih, as the plug-in's reader hands it over; fills the keys' facts and
// gives the values the fields must hold.
ExpectedFields readWithInih(ExpectedRead& read, const std::string& text) {
    InihFacts& facts = read.facts;
    beginInihFacts(facts, text, keyCount);
    expected_ini_parse_string_length(text.data(), text.size(), noteInihCall, &read);
    ExpectedFields expected;
    for (size_t i = 0; i < keyCount; ++i) {
        const ExpectedValue value = expectedValue(read, i);
        expected.bits[i] = value.bits;
        InihKey& key = facts.keys[i];
        key.key = expectations[i].key;
        key.used = key.present && value.converted;
        key.firstText = std::string_view(read.text[i]).substr(0, read.text[i].find('\n'));
    }
    return expected;
}

void checkFields(const char* step, const ExpectedFields& fields, bool reloaded) {
    for (size_t i = 0; i < keyCount; ++i) {
        const Expectation& e = expectations[i];
        const bool keptAcrossReload = reloaded && std::strcmp(e.key, "enable_on_default") == 0;
        const uint32_t expected =
            keptAcrossReload ? static_cast<uint32_t>(enableOnDefaultSentinel) : fields.bits[i];
        const uint32_t stored = e.stored();
        if (!sameValue(e, stored, expected)) fail(step, e, stored, expected);
    }
}

// The text the plug-in hands to inih: each line ends at its first NUL byte, since inih reads
// before its buffer when an over-long line's tail starts with one.
std::string textWithoutNul(const uint8_t* data, size_t size) {
    const char* at = reinterpret_cast<const char*>(data);
    const char* const end = at + size;
    std::string text;
    text.reserve(size);
    while (at < end) {
        const char* lineEnd = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
        lineEnd = lineEnd ? lineEnd + 1 : end;
        const char* nul = static_cast<const char*>(std::memchr(at, '\0', static_cast<size_t>(lineEnd - at)));
        text.append(at, nul ? nul : lineEnd);
        if (nul && lineEnd[-1] == '\n') text += '\n';
        at = lineEnd;
    }
    return text;
}

bool writeSettingsFile(const uint8_t* data, size_t size) {
    FILE* file = std::fopen(settingsFileName, "wb");
    if (!file) return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

} // namespace

// The plug-in opens the file by its relative name, so each run works in a folder of its own:
// in memory where there is a tmpfs, since rewriting a file on a disk mounted with discard
// costs milliseconds an input.
namespace {
char workFolder[64];

void removeWorkFolder() {
    std::remove(settingsFileName);
    rmdir(workFolder);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::strcpy(workFolder, "/dev/shm/vorthmere-settings-fuzz-XXXXXX");
    if (!mkdtemp(workFolder)) {
        std::strcpy(workFolder, "/tmp/vorthmere-settings-fuzz-XXXXXX");
        if (!mkdtemp(workFolder)) workFolder[0] = 0;
    }
    if (!workFolder[0] || chdir(workFolder) != 0) {
        std::perror("settings fuzz: cannot make a working folder");
        std::abort();
    }
    std::atexit(removeWorkFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!writeSettingsFile(data, size)) {
        std::perror("settings fuzz: cannot write Vorthmere.ini");
        std::abort();
    }
    const std::string text = textWithoutNul(data, size);
    ExpectedRead read;
    read.facts.bytes = std::string_view(reinterpret_cast<const char*>(data), size);
    const ExpectedFields expected = readWithInih(read, text);

    // Garbage first, so that a field the load forgets to write shows up.
    std::memset(&settings, 0xA5, sizeof(settings));
    // The report is made of one of the two reads, chosen by the input's length: describing the
    // file costs far more than reading it, and both kinds of report are covered.
    const bool reportAtStart = size % 2 == 0;
    if (reportAtStart)
        readSettingsAndReport(false);
    else
        loadSettings();
    checkFields("the read at start", expected, false);

    settings.enableOnDefault = enableOnDefaultSentinel;
    if (reportAtStart)
        reloadSettings();
    else
        readSettingsAndReport(true);
    checkFields("the reload", expected, true);
    checkReportClaims(settingsReport, read.facts, !reportAtStart);
    if (describeSettings(settingsReport).empty()) std::abort();
    // Nothing of this input outlives it: libFuzzer takes an input that leaves more blocks than it
    // found for a possible leak and runs the leak checker on it.
    settingsReport = SettingsReport{};
    return 0;
}
