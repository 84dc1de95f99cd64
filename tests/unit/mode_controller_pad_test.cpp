// The controller combinations in the controller's passes: each row is a settings file and a run
// of passes, each with the buttons held and the device last used, and what the pass must ask
// the game and leave switched. The pass run is the one the camera's state calls for.
#include "camera/camera_rig.h"
#include "expected_calls.h"
#include "input/key_state.h"
#include "settings/settings.h"
#include "shell/mode_controller.h"
#include "standin_host.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// The game's inputs of the buttons below, by the hash of their names.
const std::map<uint32_t, std::string> buttonOfInput = {
    {0x17BEC168, "RB"}, {0xDEB34313, "Right"}, {0xE885EF16, "LB"}, {0x6319DB71, "Up"}, {0x05CA7C52, "Down"}};

std::set<std::string> heldButtons;
bool keyboardLastUsed = false;

void programPad() {
    standin::setResponder(
        catalogue::hashOf("keyboardAndMouseInUse"),
        [](const standin::NativeCall&, uint64_t* r) { standin::writeInt(r, keyboardLastUsed); });
    standin::setResponder(
        catalogue::hashOf("disabledInputHeld"), [](const standin::NativeCall& c, uint64_t* r) {
            const auto button = buttonOfInput.find(static_cast<uint32_t>(c.slots[1]));
            standin::writeInt(r, button != buttonOfInput.end() && heldButtons.count(button->second) ? 1 : 0);
        });
}

// What the pass asked about the controller, in order: "kbd" for the device, then the buttons.
std::string padQuestions(size_t from) {
    std::string asked;
    for (const standin::NativeCall& call : expect::callsFrom(from)) {
        std::string word;
        if (call.hash == catalogue::hashOf("keyboardAndMouseInUse")) word = "kbd";
        if (call.hash == catalogue::hashOf("disabledInputHeld")) {
            EXPECT_EQ(call.slots[0], 0u) << "the pad index";
            const auto button = buttonOfInput.find(static_cast<uint32_t>(call.slots[1]));
            word = button != buttonOfInput.end() ? button->second : "?";
        }
        if (!word.empty()) asked += (asked.empty() ? "" : " ") + word;
    }
    return asked;
}

struct Step {
    std::set<std::string> held;
    bool keyboard; // the keyboard and mouse gave the last input
    const char* asked;
    bool onAfter;
};

struct PadCase {
    const char* situation;
    const char* pads; // the settings file's controller keys
    std::vector<Step> steps;
};

const std::vector<PadCase>& padCases() {
    static const std::vector<PadCase> table = {
        {"one pair toggles, once per press of both",
         "enable_pad1 = RB\nenable_pad2 = Right\n",
         {{{}, false, "kbd RB", false},
          {{"RB"}, false, "kbd RB Right", false},
          {{"RB", "Right"}, false, "kbd RB Right", true},
          {{"RB", "Right"}, false, "kbd RB Right", true}, // still held: no second switch
          {{"RB"}, false, "kbd RB Right", true},
          {{"RB", "Right"}, false, "kbd RB Right", false},
          {{"RB", "Right"}, false, "kbd RB Right", false},
          {{"Right"}, false, "kbd RB", false},
          {{"Right", "RB"}, false, "kbd RB Right", true}}},
        {"a keyboard player's test asks nothing more and counts as not held",
         "enable_pad1 = RB\nenable_pad2 = Right\n",
         {{{"RB", "Right"}, true, "kbd", false},
          {{"RB", "Right"}, false, "kbd RB Right", true},
          {{"RB", "Right"}, true, "kbd", true},
          {{"RB", "Right"}, false, "kbd RB Right", false}}},
        {"a disable pair of its own",
         "enable_pad1 = LB\nenable_pad2 = Up\ndisable_pad1 = LB\ndisable_pad2 = Down\n",
         {{{"LB", "Up"}, false, "kbd LB Up", true},
          {{"LB", "Up"}, false, "kbd LB Down", true},
          {{"LB", "Up", "Down"}, false, "kbd LB Down", false},
          {{"LB", "Up", "Down"}, false, "kbd LB Up", false}}},
        {"a disable pair of the enable pair's buttons is the same toggle",
         "enable_pad1 = RB\nenable_pad2 = Right\ndisable_pad1 = Right\ndisable_pad2 = RB\n",
         {{{"RB", "Right"}, false, "kbd RB Right", true},
          {{"RB", "Right"}, false, "kbd Right RB", true},
          {{}, false, "kbd Right", true},
          {{"RB", "Right"}, false, "kbd Right RB", false}}},
        {"half-set pairs ask nothing",
         "enable_pad1 = RB\ndisable_pad2 = Down\n",
         {{{"RB", "Right", "Down"}, false, "", false}}},
        {"a half-set disable pair: the enable pair does not switch off",
         "enable_pad1 = RB\nenable_pad2 = Right\ndisable_pad1 = LB\n",
         {{{"RB", "Right"}, false, "kbd RB Right", true},
          {{}, false, "", true},
          {{"RB", "Right", "LB"}, false, "", true}}},
    };
    return table;
}

// Each case runs in a scratch folder whose Vorthmere.ini the switch-on reads again.
class PadCombinationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "vorthmere-pad-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        fs::current_path(folder);
    }
    void TearDown() override {
        fs::current_path(previous);
        fs::remove_all(folder);
    }
    // Fresh host, rig and settings read from a file of these controller keys.
    static void begin(const std::string& pads) {
        std::ofstream("Vorthmere.ini", std::ios::binary) << "[Config]\n" << pads;
        standin::reset();
        standin::setTickCount(100000);
        programPad();
        heldButtons.clear();
        keyboardLastUsed = false;
        cameraRig = CameraRig{};
        settings = Settings{};
        loadSettings();
    }
    // The pass the camera's state calls for; the calls it made start at the index returned.
    static size_t runPass() {
        const size_t from = standin::calls().size();
        if (cameraRig.active == 1)
            runOnPass();
        else
            runOffPass();
        return from;
    }
    fs::path previous, folder;
};

TEST_F(PadCombinationTest, EachPassAsksAndSwitchesAsTheButtonsSay) {
    for (const PadCase& c : padCases()) {
        begin(c.pads);
        for (size_t k = 0; k < c.steps.size(); ++k) {
            const Step& step = c.steps[k];
            heldButtons = step.held;
            keyboardLastUsed = step.keyboard;
            const size_t from = runPass();
            EXPECT_EQ(padQuestions(from), step.asked) << c.situation << ", pass " << k;
            EXPECT_EQ(cameraRig.active == 1, step.onAfter) << c.situation << ", pass " << k;
        }
        EXPECT_EQ(standin::protocolErrors(), 0u) << c.situation;
    }
}

// Where the tests sit in their passes: after the keyboard's, and before the scope rule, which
// then applies as after a switch by the keyboard.
TEST_F(PadCombinationTest, TheKeyboardCombinationComesFirstAndTheScopeRuleAfter) {
    const std::string toggle = "enable_pad1 = RB\nenable_pad2 = Right\ndisable_in_scope = 1\n";
    begin(toggle);
    heldButtons = {"RB", "Right"};
    keyMessageHandler(17, 1, 0, 0, 0, 0, 0); // Ctrl+Z, the enable combination
    keyMessageHandler(90, 1, 0, 0, 0, 0, 0);
    runPass();
    EXPECT_EQ(cameraRig.active, 1);
    EXPECT_EQ(padQuestions(0), "") << "the keyboard switched the camera on: the controller is not asked";
    EXPECT_EQ(expect::countCalls(catalogue::hashOf("createCameraWithPose")), 2u);
    keyMessageHandler(90, 1, 0, 0, 0, 1, 1);
    keyMessageHandler(17, 1, 0, 0, 0, 1, 1);

    begin(toggle);
    heldButtons = {"RB", "Right"};
    cameraRig.scopeSuspended = 1;
    runPass();
    EXPECT_EQ(cameraRig.active, 1);
    EXPECT_EQ(padQuestions(0), "kbd RB Right");
    EXPECT_EQ(cameraRig.scopeSuspended, 0) << "the scope view is gone: the suspension is over";
    EXPECT_EQ(expect::countCalls(catalogue::hashOf("createCameraWithPose")), 2u) << "one pair";
    EXPECT_EQ(expect::countCalls(catalogue::hashOf("scopeViewActive")), 1u);

    heldButtons.clear();
    runPass();
    heldButtons = {"RB", "Right"};
    standin::setResponder(catalogue::hashOf("scopeViewActive"), standin::answerInt(1));
    const size_t from = runPass();
    EXPECT_EQ(cameraRig.active, 0);
    EXPECT_EQ(cameraRig.scopeSuspended, 0) << "switched off by the controller, not suspended by the scope";
    EXPECT_EQ(expect::countCalls(catalogue::hashOf("scopeViewActive")), 2u)
        << "no scope test after the switch";
    EXPECT_TRUE(standin::waits().size() == 2 && standin::waits().back() == 0u) << "nor a wait";
    const std::vector<standin::NativeCall> calls = expect::callsFrom(from);
    const expect::Calls ending =
        expect::join({expect::suppression(0),
                      {{catalogue::hashOf("keyboardAndMouseInUse"), {expect::i(0)}},
                       {catalogue::hashOf("disabledInputHeld"), {expect::i(0), expect::u(0x17BEC168)}},
                       {catalogue::hashOf("disabledInputHeld"), {expect::i(0), expect::u(0xDEB34313)}}},
                      expect::teardown(0, 0)});
    ASSERT_GE(calls.size(), ending.size());
    EXPECT_TRUE(expect::sameCalls({calls.end() - static_cast<long>(ending.size()), calls.end()}, ending))
        << "the frame's suppression, the controller's test, the teardown";
}
} // namespace
