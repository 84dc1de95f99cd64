// The character, what carries it, its weapon and target, the player's inputs and the idle
// counter, as the plug-in's natives see them.
#include "host/natives.h"
#include "sim_game.h"
#include "sim_trig.h"

#include <algorithm>

namespace sim {
namespace {
using standin::NativeCall;

// The game input a call asks about is read from its second slot, cut to its low 32 bits; every
// input-asking handler below goes through this.
uint32_t inputOf(const NativeCall& call) { return static_cast<uint32_t>(call.slots[1]); }
const Inputs& inputs(const SimGame& game) { return game.world.inputs; }

// Both return fixed values whatever the call carries: the same character handle and player id on
// every frame.
void playerCharacter(SimGame&, const NativeCall&, uint64_t* r) { standin::writeInt(r, characterHandle); }
void localPlayer(SimGame&, const NativeCall&, uint64_t* r) { standin::writeInt(r, playerId); }

// The game writes the targeted entity through the pointer it is given, 0 when there is none.
void queryTargetEntity(SimGame& game, const NativeCall& call, uint64_t* r) {
    // The result is true only while targetHeld; a null out pointer skips the write, yet the flag
    // is still returned.
    const bool targeting = inputs(game).targetHeld;
    if (auto* out = reinterpret_cast<int32_t*>(call.slots[1])) *out = targeting ? targetHandle : 0;
    writeBool(r, targeting);
}

void entityPositionNative(SimGame& game, const NativeCall& call, uint64_t* r) {
    // The entity comes from the call's first int argument; entityPosition decides what each handle
    // stands at.
    writeVector3(r, entityPosition(game.world, call.intArg(0)));
}
void entityRotation(SimGame& game, const NativeCall&, uint64_t* r) {
    // Whatever entity is asked about, the answer is the character's heading, with pitch and roll
    // 0.
    writeVector3(r, Vector3{0.0f, 0.0f, game.world.characterHeading});
}
void entityHeading(SimGame& game, const NativeCall&, uint64_t* r) {
    standin::writeFloat(r, game.world.characterHeading);
}
// y is the forward speed: the measure that starts and ends the auto-centre.
void entityMotion(SimGame& game, const NativeCall&, uint64_t* r) {
    // x and z are always 0, so only walkSpeed reaches the plug-in; a character standing still
    // reports 0.
    writeVector3(r, Vector3{0.0f, game.world.walkSpeed, 0.0f});
}
void isCarriedA(SimGame& game, const NativeCall&, uint64_t* r) { writeBool(r, game.world.carriedA); }
void carrierA(SimGame&, const NativeCall&, uint64_t* r) { standin::writeInt(r, carrierAHandle); }
void isCarriedB(SimGame& game, const NativeCall&, uint64_t* r) { writeBool(r, game.world.carriedB); }
void carrierB(SimGame&, const NativeCall&, uint64_t* r) { standin::writeInt(r, carrierBHandle); }
// One handler answers both the carrier and the ground exclusion tests (see the table), so the two
// always agree.
void slopeExcluded(SimGame& game, const NativeCall&, uint64_t* r) { writeBool(r, game.world.slopeExcluded); }
void entitySlopeAngle(SimGame& game, const NativeCall&, uint64_t* r) {
    standin::writeFloat(r, game.world.slopeAngle);
}
// The camera rises by the sine of the slope for each metre it is away from the character.
void slopeFactor(SimGame&, const NativeCall& call, uint64_t* r) {
    // Degrees are turned to radians first: a 30 degree slope gives about 0.5236 radians and a
    // factor of 0.5, so a camera 4 metres away rises 2 metres.
    standin::writeFloat(r, sine(call.floatArg(0) * 3.14159265f / 180.0f));
}
void pointDistance(SimGame&, const NativeCall& call, uint64_t* r) {
    // The six float arguments are two points, x, y, z each, in that order.
    const Vector3 a{call.floatArg(0), call.floatArg(1), call.floatArg(2)};
    const Vector3 b{call.floatArg(3), call.floatArg(4), call.floatArg(5)};
    standin::writeFloat(r, distanceBetween(a, b));
}

void aimViewActive(SimGame& game, const NativeCall&, uint64_t* r) { writeBool(r, inputs(game).aiming); }
void scopeViewActive(SimGame& game, const NativeCall&, uint64_t* r) { writeBool(r, inputs(game).scope); }
void heldWeapon(SimGame& game, const NativeCall&, uint64_t* r) {
    standin::writeInt(r, heldWeaponValue(game.world));
}
void shortClassTest(SimGame&, const NativeCall& call, uint64_t* r) {
    writeBool(r, weaponIsShortClass(call.intArg(0)));
}
void longClassTest(SimGame&, const NativeCall& call, uint64_t* r) {
    writeBool(r, weaponIsLongClass(call.intArg(0)));
}

void inputAxisValue(SimGame& game, const NativeCall& call, uint64_t* r) {
    // Only the two look axes have values; any other input reads 0.
    const uint32_t input = inputOf(call);
    float value = 0.0f;
    if (input == lookHorizontalInput) value = inputs(game).lookHorizontal;
    if (input == lookVerticalInput) value = inputs(game).lookVertical;
    standin::writeFloat(r, value);
}
void inputHeld(SimGame& game, const NativeCall& call, uint64_t* r) {
    const uint32_t input = inputOf(call);
    // Only look behind and target lock can be held here; any other input is reported as not held.
    writeBool(r, (input == lookBehindInput && inputs(game).lookBehindHeld) ||
                     (input == targetLockInput && inputs(game).targetHeld));
}
void inputReleased(SimGame& game, const NativeCall& call, uint64_t* r) {
    const uint32_t input = inputOf(call);
    // These edges are true for one frame only, as startFrame clears them.
    writeBool(r, (input == lookBehindInput && inputs(game).lookBehindReleased) ||
                     (input == targetLockInput && inputs(game).targetReleased));
}
void inputTriggered(SimGame& game, const NativeCall& call, uint64_t* r) {
    // Only the orbit distance input can trigger, and only in the frame the edge was set.
    writeBool(r, inputOf(call) == orbitDistanceInput && inputs(game).distanceTriggered);
}

void disabledInputHeld(SimGame& game, const NativeCall& call, uint64_t* r) {
    const std::vector<uint32_t>& held = inputs(game).buttonsHeld;
    // A linear search of the buttons held down; an empty list reports every input as not held.
    writeBool(r, std::find(held.begin(), held.end(), inputOf(call)) != held.end());
}
void keyboardAndMouseInUse(SimGame& game, const NativeCall&, uint64_t* r) {
    writeBool(r, inputs(game).keyboardLastUsed);
}

// The counter is the one startFrame and countIdleFrame advance, so the plug-in reads frames
// counted by the simulated game.
void idleTimer(SimGame& game, const NativeCall&, uint64_t* r) {
    standin::writeInt(r, game.world.idleCounter);
}
void setIdleTimer(SimGame& game, const NativeCall& call, uint64_t*) {
    // The plug-in may set the counter directly; counting after this continues from the value
    // written.
    game.world.idleCounter = call.intArg(0);
}
// The subject is the local player's id, the same value localPlayer returns.
void suppressionSubject(SimGame&, const NativeCall&, uint64_t* r) { standin::writeInt(r, playerId); }
// Writes nothing into the result, so callers of these natives get back whatever the result held
// before.
void ignored(SimGame&, const NativeCall&, uint64_t*) {}

// Native names map to handlers by name; several names share one handler, as the three short and
// three long weapon tests and the two slope exclusion tests do.
constexpr NamedHandler handlerTable[] = {
    {"playerCharacter", playerCharacter},
    {"localPlayer", localPlayer},
    {"queryTargetEntity", queryTargetEntity},
    {"entityPosition", entityPositionNative},
    {"entityRotation", entityRotation},
    {"entityHeading", entityHeading},
    {"entityMotion", entityMotion},
    {"isCarriedA", isCarriedA},
    {"carrierA", carrierA},
    {"isCarriedB", isCarriedB},
    {"carrierB", carrierB},
    {"carrierSlopeExclusionTest", slopeExcluded},
    {"slopeExclusionTest", slopeExcluded},
    {"entitySlopeAngle", entitySlopeAngle},
    {"slopeFactor", slopeFactor},
    {"pointDistance", pointDistance},
    {"aimViewActive", aimViewActive},
    {"scopeViewActive", scopeViewActive},
    {"heldWeapon", heldWeapon},
    {"weaponSelectsShortFov1", shortClassTest},
    {"weaponSelectsShortFov2", shortClassTest},
    {"weaponSelectsShortFov3", shortClassTest},
    {"weaponSelectsLongFov1", longClassTest},
    {"weaponSelectsLongFov2", longClassTest},
    {"weaponSelectsLongFov3", longClassTest},
    {"inputAxisValue", inputAxisValue},
    {"inputHeld", inputHeld},
    {"inputReleased", inputReleased},
    {"inputTriggered", inputTriggered},
    {"disabledInputHeld", disabledInputHeld},
    {"keyboardAndMouseInUse", keyboardAndMouseInUse},
    {"idleTimer", idleTimer},
    {"setIdleTimer", setIdleTimer},
    {"suppressionSubject", suppressionSubject},
    {"suppressForSubject", ignored}, // the suppression calls change nothing here
    {"suppressionCallA", ignored},
    {"suppressionCallB", ignored},
};
} // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const NamedHandler> worldNatives() { return handlerTable; }

} // namespace sim
