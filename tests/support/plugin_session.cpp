#include <gtest/gtest.h>

#include "plugin_session.h"

#include "plugin_loader.h"

#include <cstdio>
#include <fstream>
#include <set>

namespace session {
namespace {
// Each creation answer takes the next handle, so the first is 101 and the second 102; nothing here
// resets it.
int32_t nextHandle = 101;
bool scopeUp = false;
// holdButtons replaces the whole set rather than adding to it.
std::set<uint32_t> buttonsHeld;
bool keyboardLastUsed = false;
} // namespace

void writeSettings(const std::string& text) { std::ofstream("Vorthmere.ini", std::ios::binary) << text; }

void programGame() {
    standin::setResponder(catalogue::hashOf("gameCameraPosition"),
                          standin::answerVector(gamePose.x, gamePose.y, gamePose.z));
    // Roll sits between pitch and heading in the rotation answer.
    standin::setResponder(catalogue::hashOf("gameCameraRotation"),
                          standin::answerVector(gamePose.pitch, gameRoll, gamePose.heading));
    standin::setResponder(
        catalogue::hashOf("createCameraWithPose"),
        [](const standin::NativeCall&, uint64_t* r) { standin::writeInt(r, nextHandle++); });
    standin::setResponder(catalogue::hashOf("suppressionSubject"), standin::answerInt(subject));
    standin::setResponder(catalogue::hashOf("scopeViewActive"), [](const standin::NativeCall&, uint64_t* r) {
        standin::writeInt(r, scopeUp ? 1 : 0);
    });
    standin::setResponder(
        catalogue::hashOf("keyboardAndMouseInUse"),
        [](const standin::NativeCall&, uint64_t* r) { standin::writeInt(r, keyboardLastUsed ? 1 : 0); });
    standin::setResponder(
        catalogue::hashOf("disabledInputHeld"), [](const standin::NativeCall& call, uint64_t* r) {
            // The input asked about is in the call's second slot; the answer is 1 only when it is
            // in the held set.
            standin::writeInt(r, buttonsHeld.count(static_cast<uint32_t>(call.slots[1])) ? 1 : 0);
        });
}

void setScopeView(bool up) { scopeUp = up; }

void holdButtons(std::initializer_list<uint32_t> inputs) { buttonsHeld = inputs; }
void setKeyboardLastUsed(bool keyboard) { keyboardLastUsed = keyboard; }

void start() {
    // Set before the plug-in starts, so its first clock reading is 1000000.
    standin::setTickCount(1000000);
    testsupport::startPlugin();
}

uint32_t pass() {
    const uint32_t wait = standin::runPass();
    // A 0 ms wait still moves the clock by frameMs (16 ms), so time passes each pass; a 250 ms
    // wait moves it 250 ms.
    standin::advanceTicks(wait == 0 ? frameMs : wait);
    return wait;
}

void hold(uint32_t first, uint32_t second) {
    standin::pressKey(first);
    standin::pressKey(second);
}

void release(uint32_t first, uint32_t second) {
    // Released in the reverse of the order hold pressed them.
    standin::releaseKey(second);
    standin::releaseKey(first);
}

size_t creations() { return expect::countCalls(catalogue::hashOf("createCameraWithPose")); }
size_t disposals() { return expect::countCalls(catalogue::hashOf("disposeCamera")); }

} // namespace session
