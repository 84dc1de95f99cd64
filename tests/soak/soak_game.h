// A random game for the soak: the simulated game's world, changed between passes by a seeded
// generator, with hostile answers put in front of the world's now and then (NaN, infinities,
// handles 0 and -1, flags other than 0 and 1, values no world gives). Beside it, the checks that
// must hold after every pass.
#pragma once

#include "sim_game.h"

#include <cstdint>
#include <random>
#include <string>

namespace soak {

// The plug-in's tests of the controller combinations, watched call by call: what each test found
// decides whether the call after it may start a switch.
struct PadWatch {
    int step = 0;            // of the test under way: 0 none, 1 the device asked, 2 the first button held
    bool onPass = false;     // the test is the on pass's, which switches off
    int combination = 0;     // 0 the enable pair (or the one pair that toggles), 1 the disable pair
    bool heldBefore[2] = {}; // what the last finished test of each combination found
    int next = 0;            // for the call after a finished test: 1 it starts a switch, -1 it does not
    uint64_t switches = 0;   // switches by the controller
};

// Lives where it is made: the stand-in host's responder and call observer point at it.
struct Soak {
    sim::SimGame game;
    std::mt19937_64 rng;
    int32_t createdHandleKind = 0; // 0: the world's fresh handle; 1: 0; 2: -1
    uint64_t frames = 0;           // passes that ran the camera's frame
    uint64_t steeringChecks = 0;
    std::string fault; // the first broken rule, empty while all hold
    // Per pass: cameraRotation reads, whether the steering write was checked, whether an axis
    // the plug-in read had moved.
    int rotationReads = 0;
    bool steeringSeen = false;
    bool lookInput = false;
    bool padToggle = false; // one controller pair switches on and off; else a disable pair of its own
    PadWatch pad;
};

// Seeds the generator, mixes up the game's start and writes the controller's settings.
void seedSoak(Soak& soak, uint64_t seed);
// Makes the game the stand-in host's responder and watches every call.
void installSoak(Soak& soak);
// Changes the game between passes; may send key messages and rewrite the settings file.
void stepSoak(Soak& soak);
// Before a pass: forget the per-pass records.
void beginPass(Soak& soak);
// Checks the rules for the pass just run; records the first fault.
void checkPass(Soak& soak);
// Holds the disable combination and keeps the camera out of use, for the final check.
void windDown(Soak& soak);

int camerasCreated(const Soak& soak);
int camerasAlive(const Soak& soak);

} // namespace soak
