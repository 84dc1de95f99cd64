/*
 * Translates controller-combination settings between text and game inputs. A text is taken as
 * none, as a button name from buttonNames, as a game input name hashed the way the game hashes it,
 * or as a hexadecimal hash. Inputs are shown back as a button's display name or as an eight-digit
 * hash. Reverse lookups return the first entry with a matching hash, so a PlayStation name, listed
 * after the Xbox name of the same input, is never the one shown.
 */
#include "settings/game_inputs.h"

#include "settings/text_match.h"

namespace {
constexpr char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The game's hash of an input's name: Jenkins' one-at-a-time over the name in lower case.
constexpr GameInput inputNameHash(std::string_view name) {
    // Lower-casing each character before adding it gives "input_frontend_rb" and
    // "INPUT_FRONTEND_RB" the same hash. The three steps after the loop are the algorithm's final
    // mixing.
    uint32_t hash = 0;
    for (char c : name) {
        hash += static_cast<unsigned char>(lowered(c));
        hash += hash << 10;
        hash ^= hash >> 6;
    }
    hash += hash << 3;
    hash ^= hash >> 11;
    hash += hash << 15;
    return static_cast<GameInput>(hash);
}

constexpr ButtonName button(std::string_view name, std::string_view inputName) {
    return {name, inputName, inputNameHash(inputName)};
}
} // namespace

// The buttons every controller has, as the game's front-end inputs name them.
const ButtonName buttonNames[] = {
    button("A", "INPUT_FRONTEND_ACCEPT"),     button("B", "INPUT_FRONTEND_CANCEL"),
    button("X", "INPUT_FRONTEND_X"),          button("Y", "INPUT_FRONTEND_Y"),
    button("LB", "INPUT_FRONTEND_LB"),        button("RB", "INPUT_FRONTEND_RB"),
    button("LT", "INPUT_FRONTEND_LT"),        button("RT", "INPUT_FRONTEND_RT"),
    button("LS", "INPUT_FRONTEND_LS"),        button("RS", "INPUT_FRONTEND_RS"),
    button("Up", "INPUT_FRONTEND_UP"),        button("Down", "INPUT_FRONTEND_DOWN"),
    button("Left", "INPUT_FRONTEND_LEFT"),    button("Right", "INPUT_FRONTEND_RIGHT"),
    button("Cross", "INPUT_FRONTEND_ACCEPT"), button("Circle", "INPUT_FRONTEND_CANCEL"),
    button("Square", "INPUT_FRONTEND_X"),     button("Triangle", "INPUT_FRONTEND_Y"),
    button("L1", "INPUT_FRONTEND_LB"),        button("R1", "INPUT_FRONTEND_RB"),
    button("L2", "INPUT_FRONTEND_LT"),        button("R2", "INPUT_FRONTEND_RT"),
    button("L3", "INPUT_FRONTEND_LS"),        button("R3", "INPUT_FRONTEND_RS"),
};
const size_t buttonNameCount = sizeof(buttonNames) / sizeof(buttonNames[0]);

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char l = lowered(c);
    return l >= 'a' && l <= 'f' ? l - 'a' + 10 : -1;
}

// "0x" and hexadecimal digits worth at most 32 bits; empty for anything else.
std::optional<GameInput> hashFromText(std::string_view text) {
    // At least one digit must follow "0x", so "0x" alone is rejected.
    if (text.size() < 3 || text[0] != '0' || lowered(text[1]) != 'x') return std::nullopt;
    uint32_t hash = 0;
    for (char c : text.substr(2)) {
        const int digit = hexDigit(c);
        // A hash above 0x0FFFFFFF would lose its top digit to the shift, so a ninth significant
        // digit fails: "0x1FFFFFFFF" stops at its last F. Leading zeros cost nothing, so
        // "0x000000010" still reads as 0x10.
        if (digit < 0 || hash > 0x0FFFFFFFu) return std::nullopt;
        hash = hash << 4 | static_cast<uint32_t>(digit);
    }
    return static_cast<GameInput>(hash);
}

const ButtonName* buttonOf(GameInput input) {
    for (size_t i = 0; i < buttonNameCount; ++i)
        if (buttonNames[i].input == input) return &buttonNames[i];
    return nullptr;
}
} // namespace

bool isGameInputName(std::string_view text) {
    constexpr std::string_view prefix = "INPUT_";
    if (text.size() <= prefix.size() || !sameName(text.substr(0, prefix.size()), prefix)) return false;
    for (char c : text) {
        const char l = lowered(c);
        if (!((l >= 'a' && l <= 'z') || (l >= '0' && l <= '9') || l == '_')) return false;
    }
    return true;
}

std::optional<GameInput> gameInputFromText(std::string_view text) {
    const std::string_view first = text.substr(0, text.find('\n'));
    // The checks run in this order, so the forms of none and the button names are tried before any
    // hashing. A "0x0" text reaches hashFromText and also yields none.
    if (first.empty() || first == "0" || sameName(first, "none")) return GameInput::none;
    for (size_t i = 0; i < buttonNameCount; ++i)
        if (sameName(first, buttonNames[i].name)) return buttonNames[i].input;
    if (isGameInputName(first)) return inputNameHash(first);
    return hashFromText(first);
}

std::string gameInputHashText(GameInput input) {
    static constexpr char digits[] = "0123456789ABCDEF";
    const uint32_t hash = static_cast<uint32_t>(input);
    std::string text = "0x";
    // The result always has eight upper-case digits with leading zeros: an input of 0x1F becomes
    // "0x0000001F".
    for (int shift = 28; shift >= 0; shift -= 4) text += digits[(hash >> shift) & 0xF];
    return text;
}

std::string gameInputText(GameInput input) {
    if (input == GameInput::none) return "none";
    const ButtonName* button = buttonOf(input);
    if (!button) return gameInputHashText(input);
    return std::string(button->name) + " (" + std::string(button->inputName) + ")";
}

std::string buttonName(GameInput input) {
    const ButtonName* button = buttonOf(input);
    return button ? std::string(button->name) : gameInputHashText(input);
}

std::string padCombinationName(GameInput first, GameInput second) {
    return buttonName(first) + " + " + buttonName(second);
}
