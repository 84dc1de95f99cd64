// The controller's button names against a source of their own: the buttons and the game's
// front-end inputs they give, as the game names them, hashed here by a second implementation of
// the game's name hash that is anchored on inputs whose hashes the game is known to use.
#include "host/natives.h"
#include "report/name_match.h"
#include "settings/game_inputs.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Jenkins' one-at-a-time over the lower-cased name, written as the multiplications its shifts
// and additions are (h + (h << 10) is h * 1025), so that it shares no line with the plug-in's.
uint32_t nameHash(const std::string& name) {
    uint32_t h = 0;
    for (unsigned char c : name) {
        h = (h + static_cast<uint32_t>(c >= 'A' && c <= 'Z' ? c | 0x20 : c)) * 1025u;
        h ^= h >> 6;
    }
    h *= 9u;
    h ^= h >> 11;
    return h * 32769u;
}

// The game's inputs whose hashes the plug-in has always read.
TEST(GameInputs, TheNameHashGivesTheKnownInputs) {
    const std::pair<const char*, uint32_t> known[] = {{"INPUT_LOOK_LR", 0xA987235F},
                                                      {"INPUT_LOOK_UD", 0xD2047988},
                                                      {"INPUT_LOOK_BEHIND", 0x9959A6F0},
                                                      {"INPUT_NEXT_CAMERA", 0x7F8D09B8}};
    for (const auto& [name, hash] : known) {
        EXPECT_EQ(nameHash(name), hash) << name << ": the test's own hash";
        EXPECT_EQ(gameInputFromText(name), static_cast<GameInput>(hash)) << name << ": the plug-in's";
    }
    EXPECT_EQ(nameHash("INPUT_LOOK_LR"), lookHorizontalInput);
    EXPECT_EQ(nameHash("input_look_behind"), lookBehindInput);
}

// Each button name as players write it and the front-end input it is, Xbox names first.
const std::pair<const char*, const char*> buttonSource[] = {
    {"A", "INPUT_FRONTEND_ACCEPT"},     {"B", "INPUT_FRONTEND_CANCEL"},
    {"X", "INPUT_FRONTEND_X"},          {"Y", "INPUT_FRONTEND_Y"},
    {"LB", "INPUT_FRONTEND_LB"},        {"RB", "INPUT_FRONTEND_RB"},
    {"LT", "INPUT_FRONTEND_LT"},        {"RT", "INPUT_FRONTEND_RT"},
    {"LS", "INPUT_FRONTEND_LS"},        {"RS", "INPUT_FRONTEND_RS"},
    {"Up", "INPUT_FRONTEND_UP"},        {"Down", "INPUT_FRONTEND_DOWN"},
    {"Left", "INPUT_FRONTEND_LEFT"},    {"Right", "INPUT_FRONTEND_RIGHT"},
    {"Cross", "INPUT_FRONTEND_ACCEPT"}, {"Circle", "INPUT_FRONTEND_CANCEL"},
    {"Square", "INPUT_FRONTEND_X"},     {"Triangle", "INPUT_FRONTEND_Y"},
    {"L1", "INPUT_FRONTEND_LB"},        {"R1", "INPUT_FRONTEND_RB"},
    {"L2", "INPUT_FRONTEND_LT"},        {"R2", "INPUT_FRONTEND_RT"},
    {"L3", "INPUT_FRONTEND_LS"},        {"R3", "INPUT_FRONTEND_RS"},
};

TEST(GameInputs, EveryButtonIsTheFrontEndInputOfItsName) {
    std::map<std::string, std::string> source(std::begin(buttonSource), std::end(buttonSource));
    ASSERT_EQ(buttonNameCount, source.size()) << "a button without a source, or one missing";
    for (size_t i = 0; i < buttonNameCount; ++i) {
        const ButtonName& button = buttonNames[i];
        const auto expected = source.find(std::string(button.name));
        ASSERT_NE(expected, source.end()) << button.name << " has no source";
        EXPECT_EQ(button.inputName, expected->second) << button.name;
        EXPECT_EQ(static_cast<uint32_t>(button.input), nameHash(expected->second)) << button.name;
    }
    for (const auto& [name, inputName] : buttonSource) {
        std::string lower(name), upper(name);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const std::string& written : {std::string(name), lower, upper})
            EXPECT_EQ(gameInputFromText(written), static_cast<GameInput>(nameHash(inputName))) << written;
    }
}

TEST(GameInputs, ShownByTheXboxNameAndTheInput) {
    const std::pair<GameInput, const char*> cases[] = {
        {static_cast<GameInput>(nameHash("INPUT_FRONTEND_RB")), "RB (INPUT_FRONTEND_RB)"},
        {static_cast<GameInput>(nameHash("INPUT_FRONTEND_ACCEPT")), "A (INPUT_FRONTEND_ACCEPT)"},
        {static_cast<GameInput>(nameHash("INPUT_FRONTEND_RIGHT")), "Right (INPUT_FRONTEND_RIGHT)"},
        {static_cast<GameInput>(0x9959A6F0), "0x9959A6F0"},
        {static_cast<GameInput>(0x0000002A), "0x0000002A"},
        {GameInput::none, "none"},
    };
    for (const auto& [input, text] : cases) EXPECT_EQ(gameInputText(input), text);
    EXPECT_EQ(padCombinationName(static_cast<GameInput>(nameHash("INPUT_FRONTEND_RB")),
                                 static_cast<GameInput>(nameHash("INPUT_FRONTEND_RIGHT"))),
              "RB + Right");
}

TEST(GameInputs, NearestButtonForAMisspelling) {
    const std::pair<const char*, const char*> cases[] = {
        {"RBB", "RB"}, {"Rigth", "Right"}, {"trinagle", "Triangle"}, {"Circel", "Circle"}, {"R", ""},
        {"Start", ""}, {"", ""},
    };
    for (const auto& [text, nearest] : cases)
        EXPECT_EQ(nearestButtonName(text), nearest) << '"' << text << '"';
}

} // namespace
