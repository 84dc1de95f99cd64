// Whole sessions of the loaded plug-in switched by a controller combination: the exact calls of
// the test, the reload before a switch-on, one switch per press, a keyboard player's buttons
// ignored, and no call at all without a combination. Each scenario runs in a fresh process.
#include "fresh_process.h"
#include "plugin_session.h"

#include <gtest/gtest.h>

using namespace session;
using expect::Calls;

namespace {
void begin(const std::string& settingsText) {
    writeSettings(settingsText);
    programGame();
    start();
}

// Only the native calls made during this pass, found from the call log's length before it; wait
// receives the pass's wait in ms.
std::vector<standin::NativeCall> nextPassCalls(uint32_t& wait) {
    const size_t before = standin::calls().size();
    wait = pass();
    return expect::callsFrom(before);
}

// The controller's test as the plug-in must make it: the device, then each button asked.
Calls padTest(std::initializer_list<uint32_t> asked) {
    // Pad index 0 throughout; an empty list gives the keyboard-in-use case, where no button is
    // asked.
    Calls calls = {{catalogue::hashOf("keyboardAndMouseInUse"), {expect::i(0)}}};
    for (uint32_t input : asked)
        calls.push_back({catalogue::hashOf("disabledInputHeld"), {expect::i(0), expect::u(input)}});
    return calls;
}

// Counted over the whole process, so zero proves no controller test was ever made.
size_t padCalls() {
    return expect::countCalls(catalogue::hashOf("keyboardAndMouseInUse")) +
           expect::countCalls(catalogue::hashOf("disabledInputHeld"));
}

// Only an enable pair: the disable pair falls back to it, making one toggle with one shared press
// state.
const std::string toggle = "[Config]\nenable_pad1 = RB\nenable_pad2 = Right\n";
} // namespace

TEST(ControllerSession, TheCombinationSwitchesOnWithAReloadAndOffOncePerPress) {
    EXPECT_IN_FRESH_PROCESS([] {
        begin(toggle + "default_fov = 40\n");
        uint32_t wait = 0;
        EXPECT_TRUE(expect::sameCalls(nextPassCalls(wait),
                                      expect::join({padTest({buttonRB}), expect::suppression(subject)})))
            << "RB not held: Right is not asked";
        // Rewritten before the press, so an activation at 70.25 rather than 40 shows the reload
        // came first.
        writeSettings(toggle + "default_fov = 70.25\n");
        holdButtons({buttonRB, buttonRight});
        EXPECT_TRUE(expect::sameCalls(
            nextPassCalls(wait),
            expect::join({padTest({buttonRB, buttonRight}), expect::activation(gamePose, 70.25f, 101),
                          expect::suppression(subject)})))
            << "the file is read again before the switch-on";
        // The switch-on happens in an off pass, which still suppresses and waits 5 ms.
        EXPECT_EQ(wait, 5u);
        for (int k = 0; k < 5; ++k) {
            const auto calls = nextPassCalls(wait);
            EXPECT_EQ(wait, 0u) << "held, the toggle stays on";
            // The press state stays 1 while the buttons are held, so each on pass tests the pair
            // without switching off.
            const Calls ending = expect::join(
                {expect::suppression(subject), padTest({buttonRB, buttonRight}), expect::scopeQuery()});
            ASSERT_GE(calls.size(), ending.size());
            EXPECT_TRUE(
                expect::sameCalls({calls.end() - static_cast<long>(ending.size()), calls.end()}, ending))
                << "each frame asks the controller after its suppression, before the scope";
        }
        // Releasing Right sets the shared press state to 0; the pass stays on with no wait.
        holdButtons({buttonRB});
        EXPECT_EQ(pass(), 0u);
        holdButtons({buttonRB, buttonRight});
        const auto calls = nextPassCalls(wait);
        // The off pass right after the switch-off finds the pair held, but the shared state is
        // already 1, so it does not switch on again.
        const Calls ending = expect::join({expect::suppression(subject), padTest({buttonRB, buttonRight}),
                                           expect::teardown(101, 102), padTest({buttonRB, buttonRight}),
                                           expect::suppression(subject)});
        ASSERT_GE(calls.size(), ending.size());
        EXPECT_TRUE(expect::sameCalls({calls.end() - static_cast<long>(ending.size()), calls.end()}, ending))
            << "pressed again: off, and the off pass that follows at once finds it still held";
        for (int k = 0; k < 5; ++k) EXPECT_EQ(pass(), 5u) << "held, it stays off";
        EXPECT_EQ(creations(), 2u);
        EXPECT_EQ(disposals(), 2u);
    });
}

TEST(ControllerSession, AKeyboardPlayersButtonsAreIgnored) {
    EXPECT_IN_FRESH_PROCESS([] {
        begin(toggle);
        holdButtons({buttonRB, buttonRight});
        // With the keyboard last used, keyboardAndMouseInUse returns non-zero and the buttons are
        // never asked.
        setKeyboardLastUsed(true);
        for (int k = 0; k < 5; ++k) {
            uint32_t wait = 0;
            EXPECT_TRUE(expect::sameCalls(nextPassCalls(wait),
                                          expect::join({padTest({}), expect::suppression(subject)})))
                << "only the device is asked";
        }
        EXPECT_EQ(creations(), 0u);
        setKeyboardLastUsed(false);
        // Each ignored test stored not held, so the first controller pass counts as a press and
        // switches on in the off pass.
        EXPECT_EQ(pass(), 5u);
        EXPECT_EQ(creations(), 2u) << "held all along, but the keyboard's tests counted as not held";
    });
}

TEST(ControllerSession, WithoutACombinationTheControllerIsNeverAsked) {
    // No file, no pad keys, pads given as empty, 0 or none, one button of each pair only, and a
    // misspelt button name: none of these leaves a set pair.
    const char* files[] = {
        nullptr,
        "[Config]\ndefault_fov = 60\n",
        "[Config]\nenable_pad1 =\nenable_pad2 = 0\ndisable_pad1 = none\ndisable_pad2 = NONE\n",
        "[Config]\nenable_pad1 = RB\ndisable_pad2 = Right\n",
        "[Config]\nenable_pad1 = RBB\nenable_pad2 = Right\n",
    };
    for (const char* file : files) {
        EXPECT_IN_FRESH_PROCESS([file] {
            if (file) writeSettings(file);
            programGame();
            start();
            holdButtons({buttonRB, buttonRight});
            for (int round = 0; round < 2; ++round) {
                pass();
                // Switching on and off by keys puts the plug-in in both modes, so both pad tests
                // would run if a pair were set.
                hold(ctrl, keyZ);
                pass();
                release(ctrl, keyZ);
                for (int k = 0; k < 3; ++k) pass();
                hold(ctrl, keyG);
                pass();
                release(ctrl, keyG);
            }
            // Two rounds, each one activation of two creations.
            EXPECT_EQ(creations(), 4u) << (file ? file : "no file");
            EXPECT_EQ(padCalls(), 0u) << (file ? file : "no file");
        });
    }
}
