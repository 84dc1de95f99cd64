/*
 * Drives the simulated game for the soak and checks it. Between passes, seeded random draws change
 * the world. They also put hostile answers in front of chosen natives, send stray key messages,
 * toggle controller buttons and now and then rewrite Vorthmere.ini. installSoak takes over the
 * camera-creation, look-axis, device and button natives and sets an observer on every call. The
 * observer checks the steering pitch and whether each controller test is followed by the right
 * switch. The expected order is seedSoak and installSoak once, then stepSoak, beginPass, the pass
 * and checkPass for each pass, and windDown at the end. Every check stores only the first fault in
 * Soak::fault.
 */
#include "soak_game.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace soak {
namespace {
using standin::NativeCall;

// Virtual key codes for Ctrl, Z and G. windDown holds Ctrl+G as the disable combination, and
// sendKeys also presses Ctrl+Z.
constexpr uint32_t ctrl = 17, keyZ = 90, keyG = 71;
// A steering write must keep the pitch within plus or minus 90.
constexpr float pitchLimit = 90.0f;

// Returns a value from 0 to bound-1 inclusive, so bound must be at least 1. The draw comes from
// the soak's own generator, so one seed replays the same run.
uint32_t random(Soak& s, uint32_t bound) {
    return std::uniform_int_distribution<uint32_t>(0, bound - 1)(s.rng);
}

// One draw in eight picks a special value. These include NaN, infinities, signed zeros, float max,
// the smallest denormal and exactly plus or minus 90.
float hostileFloat(Soak& s) {
    static constexpr float special[] = {std::numeric_limits<float>::quiet_NaN(),
                                        std::numeric_limits<float>::infinity(),
                                        -std::numeric_limits<float>::infinity(),
                                        -0.0f,
                                        0.0f,
                                        std::numeric_limits<float>::max(),
                                        -std::numeric_limits<float>::max(),
                                        std::numeric_limits<float>::denorm_min(),
                                        1e30f,
                                        90.0f,
                                        -90.0f};
    if (random(s, 8) == 0) return special[random(s, std::size(special))];
    // Otherwise the value is uniform in [-400, 400).
    return std::uniform_real_distribution<float>(-400.0f, 400.0f)(s.rng);
}

// The six outcomes split as 0, -1 and INT32_MIN one sixth each, and an ordinary handle from 0 to
// 4999 half the time.
int32_t hostileHandle(Soak& s) {
    switch (random(s, 6)) {
    case 0:
        return 0;
    case 1:
        return -1;
    case 2:
        return std::numeric_limits<int32_t>::min();
    default:
        return static_cast<int32_t>(random(s, 5000));
    }
}

// Out of 20 picks, 13 give 0, 5 give 1, pick 18 gives 2 and pick 19 gives -1. About one flag in
// ten is neither 0 nor 1.
int32_t hostileFlag(Soak& s) {
    const uint32_t pick = random(s, 20);
    if (pick < 13) return 0;
    if (pick < 18) return 1;
    return pick == 18 ? 2 : -1;
}

// A braced list evaluates its elements left to right, so the three draws happen in a fixed order
// for a given seed.
Vector3 hostileVector(Soak& s) { return Vector3{hostileFloat(s), hostileFloat(s), hostileFloat(s)}; }

// The look axes count as input when they are above or below zero; NaN is no input.
bool moved(float axis) { return axis > 0.0f || axis < 0.0f; }

// Only the first broken rule is kept, so the replay line points at where the run first went wrong.
void fail(Soak& s, const std::string& what) {
    if (s.fault.empty()) s.fault = what;
}

// ---- changes to the world ----
sim::World& world(Soak& s) { return s.game.world; }
// One third of the time the axis is exactly 0. Otherwise it is a hostile float scaled by 1/400,
// which is mostly within [-1, 1). Specials such as NaN, infinity and float max stay out of range.
float lookAxis(Soak& s) { return random(s, 3) == 0 ? 0.0f : hostileFloat(s) / 400.0f; }

void changeLookHorizontal(Soak& s) { world(s).inputs.lookHorizontal = lookAxis(s); }
void changeLookVertical(Soak& s) { world(s).inputs.lookVertical = lookAxis(s); }
void moveCharacter(Soak& s) { world(s).characterPosition = hostileVector(s); }
void turnCharacter(Soak& s) { world(s).characterHeading = hostileFloat(s); }
// The walk speed is also the auto-centre's measure.
void changeGait(Soak& s) {
    // Dividing by 40 keeps ordinary draws within [-10, 10), and NaN or infinity pass through
    // unchanged.
    world(s).walkSpeed = hostileFloat(s) / 40.0f;
    world(s).turnRate = hostileFloat(s);
}
void changeSlope(Soak& s) {
    world(s).slopeAngle = hostileFloat(s);
    world(s).slopeExcluded = random(s, 2) == 0;
}
void changeCarrier(Soak& s) {
    // The two low bits pick the carriers: 0 gives neither, 1 gives A, 2 gives B and 3 gives both.
    const uint32_t pick = random(s, 4);
    world(s).carriedA = (pick & 1) != 0;
    world(s).carriedB = (pick & 2) != 0;
}
// Draws 0 to 3 and casts the value straight to WeaponClass.
void changeWeapon(Soak& s) { world(s).weapon = static_cast<sim::WeaponClass>(random(s, 4)); }
void moveTarget(Soak& s) { world(s).targetPosition = hostileVector(s); }
void changeIdle(Soak& s) {
    // A quarter of the time this is a hostile handle, which may be negative or INT32_MIN.
    // Otherwise it is an idle count from 0 to 99.
    world(s).idleCounter = random(s, 4) == 0 ? hostileHandle(s) : static_cast<int32_t>(random(s, 100));
}
// The game turns its own camera as it likes between frames.
void turnGameCamera(Soak& s) {
    world(s).cameraRelativeHeading = hostileFloat(s);
    world(s).cameraPitch = hostileFloat(s);
}

// The scope view switches the camera off under the scope rule: keep it up rarely.
void changeScopeView(Soak& s) {
    // The world's own scope input is always cleared here. Scope view only comes from the override
    // below.
    world(s).inputs.scope = false;
    // In seven calls of eight the override is removed and the world answers again.
    if (random(s, 8) != 0) return sim::overrideNative(s.game, "scopeViewActive", nullptr);
    sim::overrideNative(s.game, "scopeViewActive", standin::answerInt(hostileFlag(s)));
}

void changeInput(Soak& s) {
    // Pointers to the bool members of Inputs, so one draw can pick which flag to change.
    static constexpr bool sim::Inputs::*flags[] = {
        &sim::Inputs::lookBehindHeld,     &sim::Inputs::targetHeld,     &sim::Inputs::aiming,
        &sim::Inputs::lookBehindReleased, &sim::Inputs::targetReleased, &sim::Inputs::distanceTriggered};
    // The extra value, one past the table, hands the change to the scope view instead.
    const uint32_t pick = random(s, std::size(flags) + 1);
    if (pick == std::size(flags)) return changeScopeView(s);
    // Each change sets the chosen flag true with probability 7/20.
    world(s).inputs.*flags[pick] = random(s, 20) < 7;
}

// ---- answers no world gives, in front of the world's ----
enum class Kind { vector, real, handle, flag };
// One native whose answer can be replaced, and the kind of hostile value to answer with.
struct HostileAnswer {
    catalogue::NativeName native;
    Kind kind;
};
constexpr HostileAnswer hostileAnswers[] = {
    {"cameraRotation", Kind::vector},
    {"cameraPosition", Kind::vector},
    {"gameCameraPosition", Kind::vector},
    {"gameCameraRotation", Kind::vector},
    {"entityPosition", Kind::vector},
    {"entityRotation", Kind::vector},
    {"entityMotion", Kind::vector},
    {"entityHeading", Kind::real},
    {"entitySlopeAngle", Kind::real},
    {"slopeFactor", Kind::real},
    {"pointDistance", Kind::real},
    {"playerCharacter", Kind::handle},
    {"localPlayer", Kind::handle},
    {"suppressionSubject", Kind::handle},
    {"heldWeapon", Kind::handle},
    {"carrierA", Kind::handle},
    {"carrierB", Kind::handle},
    {"idleTimer", Kind::handle},
    {"isCarriedA", Kind::flag},
    {"isCarriedB", Kind::flag},
    {"carrierSlopeExclusionTest", Kind::flag},
    {"slopeExclusionTest", Kind::flag},
    {"aimViewActive", Kind::flag},
    {"inputHeld", Kind::flag},
    {"inputReleased", Kind::flag},
    {"inputTriggered", Kind::flag},
    {"weaponSelectsShortFov1", Kind::flag},
    {"weaponSelectsShortFov2", Kind::flag},
    {"weaponSelectsShortFov3", Kind::flag},
    {"weaponSelectsLongFov1", Kind::flag},
    {"weaponSelectsLongFov2", Kind::flag},
    {"weaponSelectsLongFov3", Kind::flag},
};

// Each value is drawn once, when the override is made. Every later call of that native returns the
// same answer until the override is replaced. The flag case falls through to the final return.
sim::NativeOverride hostileOverride(Soak& s, Kind kind) {
    switch (kind) {
    case Kind::vector:
        return [v = hostileVector(s)](const NativeCall&, uint64_t* r) { sim::writeVector3(r, v); };
    case Kind::real:
        return standin::answerFloat(hostileFloat(s));
    case Kind::handle:
        return standin::answerInt(hostileHandle(s));
    case Kind::flag:
        break;
    }
    return standin::answerInt(hostileFlag(s));
}

// Half the time the world answers again.
void changeHostileAnswer(Soak& s) {
    // A uniform pick over the table, so every listed native is equally likely to be replaced.
    const HostileAnswer& pick = hostileAnswers[random(s, std::size(hostileAnswers))];
    // Half the time the override is cleared (nullptr) instead of being set.
    sim::overrideNative(s.game, pick.native, random(s, 2) == 0 ? nullptr : hostileOverride(s, pick.kind));
}

// The game writes the entity it found through the address it was given.
void changeTargetQuery(Soak& s) {
    // Half the time the world's own target query answers again.
    if (random(s, 2) == 0) return sim::overrideNative(s.game, "queryTargetEntity", nullptr);
    const int32_t entity = hostileHandle(s), found = hostileFlag(s);
    sim::overrideNative(s.game, "queryTargetEntity", [entity, found](const NativeCall& c, uint64_t* r) {
        // Slot 1 carries the address the caller wants the entity written to. Nothing is written
        // when that address is 0. The hostile found flag is still returned in either case.
        if (c.slots[1] != 0)
            std::memcpy(reinterpret_cast<void*>(static_cast<uintptr_t>(c.slots[1])), &entity, sizeof entity);
        standin::writeInt(r, found);
    });
}

void changeCameraHandles(Soak& s) {
    // One change in ten makes the next created camera come back as handle 0 or -1 (kind 1 or 2).
    // Otherwise the world's handle is kept.
    s.createdHandleKind = random(s, 10) == 0 ? 1 + static_cast<int32_t>(random(s, 2)) : 0;
}

// ---- the controller ----
// The game's inputs of the front-end buttons LB, Up, Down and RB, by the hash of their names.
constexpr uint32_t buttonLB = 0xE885EF16, buttonUp = 0x6319DB71, buttonDown = 0x05CA7C52,
                   buttonRB = 0x17BEC168;

// LB + Down toggles; or LB + Up switches on and LB + Down off. The names are written in several
// of the forms the file takes. RB belongs to no combination.
std::string padSettings(const Soak& s) {
    // In toggle mode a single pair, LB and Down, switches both ways.
    if (s.padToggle) return "enable_pad1 = LB\nenable_pad2 = down\n";
    // In the other mode Up switches on and Down switches off, each with LB. The names use
    // different spellings and a raw hash so that every form is parsed.
    return "enable_pad1 = l1\nenable_pad2 = INPUT_FRONTEND_UP\ndisable_pad1 = LB\ndisable_pad2 = "
           "0x05CA7C52\n";
}

// 40 draws in 1000 toggle one of the four buttons. std::erase returns how many it removed, so a
// button not held is pushed instead. Another 4 in 1000 flip which device was used last.
void pressButtons(Soak& s) {
    static constexpr uint32_t buttons[] = {buttonLB, buttonUp, buttonDown, buttonRB};
    std::vector<uint32_t>& held = world(s).inputs.buttonsHeld;
    const uint32_t pick = random(s, 1000);
    if (pick < 40) {
        const uint32_t button = buttons[random(s, std::size(buttons))];
        if (std::erase(held, button) == 0) held.push_back(button);
    } else if (pick < 44) {
        world(s).inputs.keyboardLastUsed = !world(s).inputs.keyboardLastUsed;
    }
}

// A nonzero answer is not always 1.
void hostileYes(Soak& s, uint64_t* r) {
    // Only a nonzero answer is changed. One time in four it becomes 2 or -1, which is still
    // nonzero but not 1.
    if (static_cast<uint32_t>(r[0]) != 0 && random(s, 4) == 0) standin::writeInt(r, random(s, 2) ? 2 : -1);
}

// Sets next to 1 only on a rising edge, meaning held now and not held at this combination's
// previous test. A press that stays held gives -1, so it cannot switch again. The test then counts
// as finished.
void endPadTest(Soak& s, bool held) {
    PadWatch& w = s.pad;
    w.next = held && !w.heldBefore[w.combination] ? 1 : -1;
    w.heldBefore[w.combination] = held;
    w.step = 0;
}

// A test begins with the device; a keyboard player's ends there, as not held.
void answerDevice(Soak& s, const NativeCall& call, uint64_t* r) {
    // The world answers first and hostileYes may then distort the answer. A new test may only
    // start with no test under way.
    sim::answerFromWorld(s.game, call, r);
    hostileYes(s, r);
    PadWatch& w = s.pad;
    if (w.step != 0) fail(s, "a controller test began inside another");
    w.onPass = s.game.cameras.scriptedView;
    // Toggle mode always uses pair 0. Otherwise the on pass tests the disable pair (1) and the off
    // pass tests the enable pair (0).
    w.combination = s.padToggle ? 0 : w.onPass ? 1 : 0;
    w.step = 1;
    // A nonzero answer means keyboard and mouse are in use. The test ends there as not held, which
    // also clears heldBefore for this pair.
    if (static_cast<uint32_t>(r[0]) != 0) endPadTest(s, false);
}

// At step 1 a held first button moves on to step 2 and waits for the second button. A first button
// that is not held, or any second button, ends the test with that answer.
void answerButton(Soak& s, const NativeCall& call, uint64_t* r) {
    sim::answerFromWorld(s.game, call, r);
    hostileYes(s, r);
    const bool held = static_cast<uint32_t>(r[0]) != 0;
    if (s.pad.step == 0)
        return fail(s, "a button asked outside a test, or after the device said the keyboard");
    if (s.pad.step == 1 && held) {
        s.pad.step = 2;
        return;
    }
    endPadTest(s, held);
}

// The call after a finished test starts a switch exactly when the test found a new press.
void watchPadSwitch(Soak& s, const NativeCall& call) {
    PadWatch& w = s.pad;
    if (call.hash == catalogue::hashOf("keyboardAndMouseInUse") ||
        call.hash == catalogue::hashOf("disabledInputHeld"))
        return;
    if (w.step != 0) fail(s, "a controller test ended without asking the second button of a held first");
    if (w.next == 0) return;
    const uint64_t switchStart =
        w.onPass ? catalogue::hashOf("cameraActiveSwitch") : catalogue::hashOf("gameCameraPosition");
    const bool switching = call.hash == switchStart;
    if (w.next == 1 && !switching) fail(s, "a press of the controller combination did not switch the camera");
    if (w.next == -1 && switching) fail(s, "a switch by the controller without a press");
    // Adding the bool counts one per switch. Clearing next means only the single call after a test
    // is judged.
    w.switches += switching;
    w.next = 0;
}

using Change = void (*)(Soak&);
// Duplicates weight the draw. Hostile answers fill 7 of the 22 entries and changeInput fills 2, so
// those changes are chosen more often.
constexpr Change changes[] = {
    changeLookHorizontal, changeLookVertical,  changeInput,         changeInput,         moveCharacter,
    turnCharacter,        changeGait,          changeSlope,         changeCarrier,       changeWeapon,
    moveTarget,           changeIdle,          turnGameCamera,      changeCameraHandles, changeTargetQuery,
    changeHostileAnswer,  changeHostileAnswer, changeHostileAnswer, changeHostileAnswer, changeHostileAnswer,
    changeHostileAnswer,  changeHostileAnswer,
};

void changeOneThing(Soak& s) { changes[random(s, std::size(changes))](s); }

// ---- what the soak answers and watches itself ----
// The world creates the camera; now and then the game hands back 0 or -1 for it instead.
void createCamera(Soak& s, const NativeCall& call, uint64_t* r) {
    // The world creates the camera and records it first. Only then can its last camera's handle
    // and the returned value be overwritten with 0 or -1. The world's camera list therefore agrees
    // with what the plug-in was handed.
    sim::answerFromWorld(s.game, call, r);
    if (s.createdHandleKind != 0) {
        const int32_t handle = s.createdHandleKind == 1 ? 0 : -1;
        s.game.cameras.cameras.back().handle = handle;
        standin::writeInt(r, handle);
    }
    // At most two cameras may be alive at once, even when a created handle reads as 0 or -1.
    if (sim::aliveCameraCount(s.game.cameras) > 2) fail(s, "a third camera created while a pair is alive");
}

// The world's look axes, noted: a pass whose frame read a moved axis must steer.
void answerLookAxis(Soak& s, const NativeCall& call, uint64_t* r) {
    // The answer is a float in the low 32 bits of the slot, read back through bit_cast. lookInput
    // stays true once any axis read in the pass has moved.
    sim::answerFromWorld(s.game, call, r);
    s.lookInput = s.lookInput || moved(std::bit_cast<float>(static_cast<uint32_t>(r[0])));
}

// Runs on every native call. The steering check fires at most once per pass: on the first
// orientCamera call after exactly two cameraRotation reads in a pass that saw look input.
void observe(Soak& s, const NativeCall& call) {
    watchPadSwitch(s, call);
    if (call.hash == catalogue::hashOf("cameraRotation")) ++s.rotationReads;
    if (call.hash != catalogue::hashOf("orientCamera") || s.rotationReads != 2 || !s.lookInput ||
        s.steeringSeen)
        return;
    // The write right after the fresh read of a frame with look input is the steering.
    s.steeringSeen = true;
    ++s.steeringChecks;
    const float pitch = call.floatArg(1);
    // The negated range test also fails a NaN pitch, which plain comparisons would let through.
    if (!(pitch >= -pitchLimit && pitch <= pitchLimit))
        fail(s, "steering wrote the pitch " + std::to_string(pitch));
}

// Out of 1000 draws, 2 press Ctrl+Z, 1 presses Ctrl+G, 10 release one of the three keys and 47
// send a message for a random code from 0 to 1023. The rest send nothing.
void sendKeys(Soak& s) {
    // Switching on and off every few hundred passes; stray messages for any code in between.
    const uint32_t pick = random(s, 1000);
    if (pick < 2) {
        standin::pressKey(ctrl);
        standin::pressKey(keyZ);
    } else if (pick < 3) {
        standin::pressKey(ctrl);
        standin::pressKey(keyG);
    } else if (pick < 13) {
        static constexpr uint32_t combination[] = {ctrl, keyZ, keyG};
        standin::releaseKey(combination[random(s, 3)]);
    } else if (pick < 60) {
        // Any code at all, most of them past the table's end.
        standin::sendKeyMessage(random(s, 1024), random(s, 2) == 0, hostileFlag(s), hostileFlag(s));
    }
}

// A player edits the file; the next switch-on reads it.
void rewriteSettings(Soak& s) {
    // The whole file is rewritten with hostile values. Since C++17 the << chain runs left to
    // right, so the draws follow the written order. auto_center_time lies in -48 to 199, because
    // INT32_MIN % 200 is -48.
    std::ofstream("Vorthmere.ini", std::ios::binary)
        << "[Config]\nsensitivity_x=" << hostileFloat(s) << "\nsensitivity_y=" << hostileFloat(s)
        << "\nauto_center_time=" << hostileHandle(s) % 200 << "\ndefault_fov=" << hostileFloat(s)
        << "\nshort_fov=" << hostileFloat(s) << "\nlong_fov=" << hostileFloat(s)
        << "\ndisable_in_scope=" << random(s, 2) << "\n"
        << padSettings(s);
}
} // namespace

// Forty random changes set up the starting world before the pad mode is drawn. The settings file
// starts with only the controller pairs, so every other setting takes its default until
// rewriteSettings runs.
void seedSoak(Soak& s, uint64_t seed) {
    s.rng.seed(seed);
    for (int k = 0; k < 40; ++k) changeOneThing(s);
    s.padToggle = random(s, 2) == 0;
    // The controller is used last, so the first device answers allow a button test.
    world(s).inputs.keyboardLastUsed = false;
    std::ofstream("Vorthmere.ini", std::ios::binary) << "[Config]\n" << padSettings(s);
}

// installGame runs first, so the overrides below sit in front of the world's answers. The lambdas
// hold s by reference, so s must outlive the installed game.
void installSoak(Soak& s) {
    sim::installGame(s.game);
    sim::overrideNative(s.game, "createCameraWithPose",
                        [&s](const NativeCall& call, uint64_t* r) { createCamera(s, call, r); });
    sim::overrideNative(s.game, "inputAxisValue",
                        [&s](const NativeCall& call, uint64_t* r) { answerLookAxis(s, call, r); });
    sim::overrideNative(s.game, "keyboardAndMouseInUse",
                        [&s](const NativeCall& call, uint64_t* r) { answerDevice(s, call, r); });
    sim::overrideNative(s.game, "disabledInputHeld",
                        [&s](const NativeCall& call, uint64_t* r) { answerButton(s, call, r); });
    standin::setCallObserver([&s](const NativeCall& call) { observe(s, call); });
}

// A new frame comes first. Then usually 0 to 2 changes are made, and one step in sixteen makes a
// burst of 12.
void stepSoak(Soak& s) {
    sim::startFrame(s.game.world);
    const uint32_t count = random(s, 16) == 0 ? 12 : random(s, 3);
    for (uint32_t k = 0; k < count; ++k) changeOneThing(s);
    sim::countIdleFrame(s.game.world);
    sendKeys(s);
    pressButtons(s);
    if (random(s, 4000) == 0) rewriteSettings(s);
}

// Must run before each pass, because observe and checkPass read these as per-pass records.
void beginPass(Soak& s) {
    s.rotationReads = 0;
    s.steeringSeen = false;
    s.lookInput = false;
}

// Holds Ctrl+G with Z released and forces scope view on in the world. Clearing the held buttons
// and marking the keyboard as last used keeps the controller from switching the camera back on.
// Removing the scope override lets the world's scope answer stand.
void windDown(Soak& s) {
    standin::releaseKey(keyZ);
    standin::pressKey(ctrl);
    standin::pressKey(keyG);
    world(s).inputs.scope = true;        // no resume by the scope rule either
    world(s).inputs.buttonsHeld.clear(); // nor by the controller
    world(s).inputs.keyboardLastUsed = true;
    sim::overrideNative(s.game, "scopeViewActive", nullptr);
}

// Checks the rules that hold on every pass before the frame rules.
void checkPass(Soak& s) {
    if (standin::protocolErrors() != 0)
        fail(s, "a native call opened inside another, or slots outside a call");
    if (!s.game.callFaults.empty())
        fail(s, "every native is called with its catalogue slot count: " + s.game.callFaults.front());
    if (!s.game.cameras.faults.empty())
        fail(s, "each camera is used and disposed of only while alive: " +
                    s.game.cameras.faults.front().message);
    if (sim::aliveCameraCount(s.game.cameras) > 2) fail(s, "more than one camera pair alive");
    // A pass with no cameraRotation read ran no camera frame. It is neither counted nor held to
    // the steering rule.
    if (s.rotationReads == 0) return;
    ++s.frames;
    if (s.lookInput && !s.steeringSeen)
        fail(s, "a frame with look input wrote no steering after its fresh read");
}

int camerasCreated(const Soak& s) { return sim::createdCameraCount(s.game.cameras); }
int camerasAlive(const Soak& s) { return sim::aliveCameraCount(s.game.cameras); }

} // namespace soak
