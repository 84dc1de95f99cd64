/*
 * Runs a soak from one seed. It installs the soak game and sets the tick counter so that the run
 * crosses its 32-bit wrap. Then it alternates stepSoak with a checked pass until the camera has
 * run the asked number of frames, or until a pass limit ends the loop. Afterwards windDown turns
 * the camera off, four more passes are checked, and rules for the whole run are checked. The
 * result, including the first fault with a replay line, goes into SoakFigures, and describeSoak
 * formats it as one line.
 */
#include "soak_run.h"

#include "soak_game.h"

#include <cstdio>
#include <cstdlib>

namespace soak {
namespace {
// The clock step for a pass that asks for no wait, about one frame at 60 per second.
constexpr uint32_t frameMs = 16;

// Names the environment variable and value that rerun this seed, plus the pass index and frame
// count where the fault appeared.
std::string replay(const Soak& soak, uint64_t seed, uint64_t pass) {
    return "\n  replay: VORTHMERE_SOAK_SEED=" + std::to_string(seed) + " (pass " + std::to_string(pass) +
           ", frame " + std::to_string(soak.frames) + ")";
}

// One pass with the checks after it; the clock moves by the wait, or by a frame for a 0 ms wait.
bool checkedPass(Soak& soak, SoakFigures& figures) {
    beginPass(soak);
    const uint32_t wait = standin::runPass();
    // A wait of 0 still moves the clock by 16 ms, so time always advances.
    standin::advanceTicks(wait == 0 ? frameMs : wait);
    checkPass(soak);
    ++figures.passes;
    if (soak.fault.empty()) return true;
    // passes has already been incremented, so the failed pass's index is passes - 1.
    figures.fault = soak.fault + replay(soak, figures.seed, figures.passes - 1);
    return false;
}

// The rules of the whole run, once the camera is off: nothing left alive, each camera disposed
// of once, and enough switching and steering that the per-pass rules were really exercised.
std::string finalFault(const Soak& soak, uint64_t frames) {
    // The thresholds grow with the run. For 100000 frames it needs more than 50 cameras, more than
    // 10000 steering checks and more than 20 controller switches.
    const uint64_t created = static_cast<uint64_t>(camerasCreated(soak));
    if (camerasAlive(soak) != 0) return "cameras left alive after switching off";
    // Every created camera must have exactly one disposeCamera call, no more and no less.
    if (sim::callCount(soak.game, "disposeCamera") != created) return "a camera not disposed of exactly once";
    if (created <= frames / 2000) return "too few switch-ons: " + std::to_string(created) + " cameras";
    if (soak.steeringChecks <= frames / 10) return "too few steering writes checked";
    if (soak.pad.switches <= frames / 5000) return "too few switches by the controller";
    return "";
}

// Copies the soak's counters into the figures while keeping the seed, passes and fault already
// there.
SoakFigures figuresOf(const Soak& soak, SoakFigures figures) {
    figures.frames = soak.frames;
    figures.nativeCalls = soak.game.nativeCalls;
    figures.steeringChecks = soak.steeringChecks;
    figures.camerasCreated = camerasCreated(soak);
    figures.controllerSwitches = soak.pad.switches;
    return figures;
}
} // namespace

// strtoull with base 0 also accepts hex (0x) and octal (leading 0). An unset or empty variable
// gives the fallback.
uint64_t soakSetting(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 0) : fallback;
}

SoakFigures runSoak(uint64_t seed, uint64_t frames, void (*startScript)()) {
    Soak soak;
    SoakFigures figures;
    figures.seed = seed;
    seedSoak(soak, seed);
    installSoak(soak);
    // Close to the 32-bit wrap of the tick counter, which the run passes through.
    standin::setTickCount(0xFFFFFFFFu - 600000u);
    startScript();
    // Allows about four passes per wanted frame plus 1000. For 10000 frames that is 41000 passes.
    const uint64_t passLimit = 4 * frames + 1000;
    while (figures.passes < passLimit && soak.frames < frames) {
        stepSoak(soak);
        if (!checkedPass(soak, figures)) return figuresOf(soak, figures);
    }
    if (soak.frames < frames) {
        figures.fault = "the camera was on too rarely" + replay(soak, seed, figures.passes);
        return figuresOf(soak, figures);
    }
    windDown(soak);
    // Four passes let the held disable combination take effect while every pass is still checked.
    for (int k = 0; k < 4; ++k)
        if (!checkedPass(soak, figures)) return figuresOf(soak, figures);
    const std::string fault = finalFault(soak, frames);
    if (!fault.empty()) figures.fault = fault + replay(soak, seed, figures.passes);
    return figuresOf(soak, figures);
}

std::string describeSoak(const SoakFigures& f) {
    // snprintf cuts the line at 319 characters, so a longer summary is truncated rather than
    // overflowing.
    char line[320];
    std::snprintf(line, sizeof line,
                  "soak: seed %llu, %llu passes, %llu frames, %llu native calls, %d cameras created and "
                  "disposed, %llu switches by the controller, %llu steering writes checked, %s",
                  static_cast<unsigned long long>(f.seed), static_cast<unsigned long long>(f.passes),
                  static_cast<unsigned long long>(f.frames), static_cast<unsigned long long>(f.nativeCalls),
                  f.camerasCreated, static_cast<unsigned long long>(f.controllerSwitches),
                  static_cast<unsigned long long>(f.steeringChecks),
                  f.fault.empty() ? "0 rules broken" : "a rule broken");
    return line;
}

} // namespace soak
