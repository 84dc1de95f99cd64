// A plug-in that breaks the simulator's rules when told to, for the page's tests: linked into a
// module of its own (build/web/faulty-plugin.wasm) in place of Vorthmere's entry and script, it
// shows what the page does with rule breaches and traps, which the real plug-in never causes.
// It waits 5 ms a pass, as an off pass does, and calls no native. The key it is sent picks the
// fault: B asks for a wait of 7 ms in its next pass (a rule breach, found in that frame); T traps.
#include "host/host.h"
#include "shell/script_entry.h"

#include <atomic>
#include <cstdint>

namespace {
constexpr uint32_t breachKey = 'B';
constexpr uint32_t trapKey = 'T';
constexpr uint32_t offPassWait = 5;
constexpr uint32_t breachingWait = 7;

std::atomic<uint32_t> cue{0}; // the fault asked for and not yet shown

void takeCue(uint32_t key, uint16_t, uint8_t, int32_t, int32_t, int32_t, int32_t keyUp) {
    if (!keyUp && (key == breachKey || key == trapKey)) cue.store(key, std::memory_order_relaxed);
}
} // namespace

// Called by name, as the module calls the plug-in's own script entry.
void scriptEntry() {
    for (;;) {
        const uint32_t fault = cue.exchange(0, std::memory_order_relaxed);
        if (fault == trapKey) __builtin_trap();
        scriptWait(fault == breachKey ? breachingWait : offPassWait);
    }
}

extern "C" int32_t DllMain(void* instance, uint32_t reason, void*) {
    if (reason == 1) {
        scriptRegister(instance, scriptEntry);
        keyboardHandlerRegister(takeCue);
    }
    return 1;
}
