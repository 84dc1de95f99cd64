// Game inputs for the controller combinations: "enable_pad1 = RB" reads the game's input
// INPUT_FRONTEND_RB. The game knows every controller it supports, so the plug-in asks it rather
// than a controller: natives take an input by the hash of its lower-cased name (Jenkins'
// one-at-a-time), so INPUT_LOOK_LR is 0xA987235F. The buttons are the game's front-end inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A game input by its hash; none means no button, and no native is ever asked about it.
enum class GameInput : uint32_t { none = 0 };

struct ButtonName {
    std::string_view name;      // as players write it, matched without regard to case
    std::string_view inputName; // the game's name of the input the button gives
    GameInput input;            // that name's hash
};

// The Xbox names first (the first one of an input is its display name), then the PlayStation
// names of the same buttons.
extern const ButtonName buttonNames[];
extern const size_t buttonNameCount;

// A controller-combination setting's text, read up to its first newline (a key given twice counts
// with its first value): a button's name; any other input by its name ("INPUT_LOOK_BEHIND") or
// by its hash in hexadecimal ("0x9959A6F0"); or none for an empty text, "0" or "none". Empty
// for a text that is none of these.
std::optional<GameInput> gameInputFromText(std::string_view text);

// Whether a text names an input as the game does (INPUT_ and then letters, digits and "_").
bool isGameInputName(std::string_view text);

// The input's hash as written in a settings file: "0x9959A6F0".
std::string gameInputHashText(GameInput input);
// How the report shows a value: "RB (INPUT_FRONTEND_RB)", "0x9959A6F0", or "none".
std::string gameInputText(GameInput input);
// A button by its display name ("RB"), an input without one by its hash.
std::string buttonName(GameInput input);
// A combination as the log names it: "RB + Right", a button without a name by its hash.
std::string padCombinationName(GameInput first, GameInput second);
