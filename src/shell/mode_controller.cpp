#include "shell/mode_controller.h"

#include "camera/camera_rig.h"
#include "camera/camera_setup.h"
#include "camera/look_frame.h"
#include "camera/suppression.h"
#include "host/host.h"
#include "host/natives.h"
#include "input/key_state.h"
#include "settings/game_inputs.h"
#include "settings/key_names.h"
#include "settings/settings.h"
#include "shell/plugin_log.h"
#include "shell/settings_read.h"

namespace {
constexpr uint32_t onPassWaitMs = 0;  // one on pass per game frame
constexpr uint32_t offPassWaitMs = 5; // off passes poll the keys every 5 ms

// The second key is asked only when the first is held.
bool combinationHeld(uint32_t firstKey, uint32_t secondKey) {
    return isKeyHeld(firstKey) && isKeyHeld(secondKey);
}

// A switch-on by a combination reads the settings again first.
void switchOnByCombination(const std::string& cause) {
    readSettingsAndReport(true);
    logSettingsReload();
    activateCamera();
    logEvent("Camera on: the " + cause);
}

// The combination is tested with the keys in force before the reload.
void testEnableCombination() {
    const uint32_t first = settings.enableKey1, second = settings.enableKey2;
    if (!combinationHeld(first, second)) return;
    switchOnByCombination("enable combination " + combinationName(first, second));
}

// A pair of the controller's buttons, as game inputs; set only when both buttons are.
struct PadPair {
    GameInput first, second;
};

bool isSet(PadPair pair) { return pair.first != GameInput::none && pair.second != GameInput::none; }

bool sameButtons(PadPair a, PadPair b) {
    return (a.first == b.first && a.second == b.second) || (a.first == b.second && a.second == b.first);
}

// The game is asked only when a controller gave the last input, so that a keyboard player's keys
// never make a combination; the second button only when the first is held.
bool padPairHeld(PadPair pair) {
    if (keyboardAndMouseInUse(padIndex) != 0) return false;
    return disabledInputHeld(padIndex, static_cast<uint32_t>(pair.first)) != 0 &&
           disabledInputHeld(padIndex, static_cast<uint32_t>(pair.second)) != 0;
}

// Once per press: true when this test finds both buttons held and the last test of the same
// combination did not. A pair that is not set is never tested: no native is called for it.
bool padPairPressed(PadPair pair, int32_t& wasHeld) {
    if (!isSet(pair)) return false;
    const bool held = padPairHeld(pair);
    const bool pressed = held && wasHeld != 1;
    wasHeld = held ? 1 : 0;
    return pressed;
}

PadPair enablePadPair() { return {settings.enablePad1, settings.enablePad2}; }

// Without a disable pair of its own, the enable pair switches the camera off too.
PadPair disablePadPair() {
    const PadPair own{settings.disablePad1, settings.disablePad2};
    return own.first == GameInput::none && own.second == GameInput::none ? enablePadPair() : own;
}

// A disable pair of the enable pair's two buttons is that same toggle, and shares its press: one
// press must never switch the camera on and straight off again.
int32_t& pressStateOf(PadPair pair) {
    return sameButtons(pair, enablePadPair()) ? cameraRig.enablePadHeld : cameraRig.disablePadHeld;
}

// Only while the camera is still on: the keyboard combination may have switched it off already.
bool testDisablePadCombination() {
    const PadPair pair = disablePadPair();
    if (!padPairPressed(pair, pressStateOf(pair))) return false;
    deactivateCamera();
    logEvent("Camera off: the controller combination " + padCombinationName(pair.first, pair.second));
    return true;
}

// Only while the camera is still off: the keyboard combination may have switched it on already.
void testEnablePadCombination() {
    if (cameraRig.active == 1) return;
    const PadPair pair = enablePadPair();
    if (!padPairPressed(pair, cameraRig.enablePadHeld)) return;
    switchOnByCombination("controller combination " + padCombinationName(pair.first, pair.second));
}

// When the enable combination already switched the camera on in this pass, the suspension
// is simply over: a second activation would orphan the pair just created.
void testScopeResume() {
    if (cameraRig.scopeSuspended != 1) return;
    if (scopeViewActive() != 0 || settings.disableInScope != 1) return;
    cameraRig.scopeSuspended = 0;
    if (cameraRig.active == 1) {
        logEvent("The scope view closed; the camera is already on");
        return;
    }
    activateCamera();
    logEvent("Camera on: the scope view closed");
}

// The host may start the script entry again in the same process (scripts restart when a save
// is loaded) while the camera is still on: a second pair would orphan the first.
void switchOnAtStart() {
    if (cameraRig.active == 1) {
        logEvent("The camera is still on from before the script started again; it stays as it is");
        return;
    }
    activateCamera();
    logEvent("Camera on at start: enable_on_default = 1");
}
} // namespace

bool runOnPass() {
    updateLookFrame();
    if (combinationHeld(settings.disableKey1, settings.disableKey2)) {
        deactivateCamera();
        logEvent("Camera off: the disable combination " +
                 combinationName(settings.disableKey1, settings.disableKey2));
        return false;
    }
    if (testDisablePadCombination()) return false;
    // The scope is asked on every pass that gets here, whatever the rule says.
    if (scopeViewActive() != 0 && settings.disableInScope == 1) {
        deactivateCamera();
        cameraRig.scopeSuspended = 1;
        logEvent(
            "Camera off: the scope view is up (disable_in_scope = 1); it comes back when the scope closes");
        return false;
    }
    scriptWait(onPassWaitMs);
    return true;
}

void runOffPass() {
    testEnableCombination();
    testEnablePadCombination();
    testScopeResume();
    suppressControls();
    scriptWait(offPassWaitMs);
}

void runModeController() {
    if (settings.enableOnDefault == 1) switchOnAtStart();
    for (;;) {
        while (cameraRig.active == 1 && runOnPass()) {}
        runOffPass();
    }
}
