// Every game native the plug-in calls, walked once: each wrapper against the catalogue's row of
// the same name (its hash, its slot count, the kind of each slot) and every slot it pushes. The
// catalogue is typed apart from the wrappers, so a typo or a lost slot on either side fails a row.
#include "camera/camera_rig.h"
#include "host/natives.h"
#include "native_catalogue.h"
#include "slot_codes.h"
#include "standin_host.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// One expected slot: its kind as the catalogue spells it (i int, u input identifier, f float,
// s string, p out-int) and, for the first three, its exact bits.
struct Slot {
    // Compared in expectCall with the catalogue's kind for the same slot, so a row and the
    // catalogue must agree on every slot's kind as well as its count.
    char kind;
    // Checked only for the kinds 'i', 'u' and 'f'. For 's' and 'p', expectSlot looks at what the
    // pushed address points to, or which object it is, instead.
    uint64_t bits;
};

// These three build the expected bits through slotcode. Rows that spell a slot with bits() instead
// state the 64-bit value outright, upper half included, so those rows do not rest on slotcode's
// encoding.
Slot i(int32_t v) { return {'i', slotcode::i(v)}; }
Slot u(uint32_t v) { return {'u', slotcode::u(v)}; }
Slot f(float v) { return {'f', slotcode::f(v)}; }
// A slot spelt out bit by bit.
Slot bits(char kind, uint64_t value) { return {kind, value}; }
// The bits are unused. expectSlot reads the bytes at the pushed address and compares them with the
// camera type name.
const Slot typeString{'s', 0};
// The bits are unused. expectSlot requires the pushed value to be the address of
// cameraRig.targetEntity, which is the pointer the queryTargetEntity row passes.
const Slot targetAddress{'p', 0};

// One wrapper, how to call it once, and every slot it must push, in push order.
struct Row {
    const char* wrapper; // also the catalogue's name of its native
    // Any result is discarded with (void). Only the recorded native call matters.
    std::function<void()> call;
    std::vector<Slot> slots;
};

// Copies the bytes at a pushed address through a pipe, so a truncated or wild address fails
// the row (EFAULT) instead of crashing the test program.
std::optional<std::string> bytesAt(uint64_t address, size_t count) {
    // A pipe lets the kernel do the copy. A bad source address makes write fail with EFAULT
    // instead of faulting in the test.
    int fds[2];
    // The caller reports any nullopt as an unreadable address.
    if (pipe(fds) != 0) return std::nullopt;
    std::string bytes(count, '\0');
    // The write copies from the pushed address. For the 24 bytes expectSlot asks for, the pipe's
    // buffer takes it all at once, so the write does not block before the read.
    const ssize_t written =
        write(fds[1], reinterpret_cast<const void*>(static_cast<uintptr_t>(address)), count);
    // The read runs only when the whole count was written. A short or failed write leaves got at
    // -1.
    const ssize_t got = written == static_cast<ssize_t>(count) ? read(fds[0], bytes.data(), count) : -1;
    // Both ends are closed on every path, including a failed write.
    close(fds[0]);
    close(fds[1]);
    // Anything short of the full count, whether from the write or the read, counts as unreadable.
    if (got != static_cast<ssize_t>(count)) return std::nullopt;
    return bytes;
}

// The table is a function-local static built on the first call. The test's loop and its size check
// therefore see the same rows.
const std::vector<Row>& rows() {
    // The rows are grouped as the plug-in uses the natives. Some slots are spelt with bits() so
    // their upper 32 bits are stated. For example, the orientCamera row expects the float slots'
    // upper half to be zero.
    static const std::vector<Row> table = {
        // Scripted cameras.
        {"createCameraWithPose",
         [] { (void)createCameraWithPose(1.5f, -2.7f, 3.25f, -10.5f, 0.125f, 270.0f, 52.5f); },
         {typeString, f(1.5f), bits('f', 0xC02CCCCD), f(3.25f), f(-10.5f), f(0.125f), f(270.0f), f(52.5f),
          i(1), i(2)}},
        {"cameraActiveSwitch", [] { cameraActiveSwitch(-3, 1); }, {i(-3), i(1)}},
        {"useScriptedView", [] { useScriptedView(0); }, {i(0), i(1), i(0), i(1), i(1), i(0)}},
        {"disposeCamera", [] { disposeCamera(70001, 1); }, {i(70001), i(1)}},
        {"cameraRotation", [] { (void)cameraRotation(-41, 2); }, {i(-41), i(2)}},
        {"orientCamera",
         [] { orientCamera(12, -2.7f, 0.0f, 180.0f, 2); },
         {i(12), bits('f', 0x00000000C02CCCCD), bits('f', 0), bits('f', 0x0000000043340000), bits('i', 2)}},
        {"cameraPosition", [] { (void)cameraPosition(-99); }, {i(-99)}},
        {"setCameraPosition",
         [] { setCameraPosition(8, -1.25f, 2.5f, -1e6f); },
         {i(8), f(-1.25f), f(2.5f), f(-1e6f)}},
        {"applyCameraPose",
         [] { applyCameraPose(-6, 10.5f, -20.25f, 30.75f, -4.5f, 0.5f, -179.5f, 61.0f); },
         {i(-6), f(10.5f), f(-20.25f), f(30.75f), f(-4.5f), f(0.5f), f(-179.5f), f(61.0f), i(2500), i(0),
          i(0), i(2), i(1), i(0)}},
        {"applyCameraFov", [] { applyCameraFov(33, -2.7f); }, {i(33), f(-2.7f)}},
        {"lockCameraOnEntity",
         [] { lockCameraOnEntity(-14, 123456); },
         {i(-14), i(123456), f(0.0f), f(0.0f), f(0.0f), i(1)}},
        {"releaseCameraLock", [] { releaseCameraLock(-15); }, {i(-15)}},

        // The game's own camera.
        {"gameCameraPosition", [] { (void)gameCameraPosition(); }, {}},
        {"gameCameraRotation", [] { (void)gameCameraRotation(2); }, {i(2)}},
        {"alignGameCameraHeading",
         [] { alignGameCameraHeading(-37.5f, 1.0f); },
         {f(-37.5f), bits('f', 0x3F800000)}},
        {"alignGameCameraPitch", [] { alignGameCameraPitch(22.25f, 1.0f); }, {f(22.25f), f(1.0f)}},
        {"orientationSyncCallA", [] { orientationSyncCallA(0); }, {i(0)}},
        {"orientationSyncCallB", [] { orientationSyncCallB(0); }, {i(0)}},
        {"orientationSyncCallC", [] { orientationSyncCallC(0); }, {i(0)}},
        {"applyOrbitDistance", [] { applyOrbitDistance(1.0f, 5.5f); }, {f(1.0f), f(5.5f)}},

        // The player character and other entities.
        {"playerCharacter", [] { (void)playerCharacter(); }, {}},
        {"localPlayer", [] { (void)localPlayer(); }, {}},
        {"queryTargetEntity",
         [] { (void)queryTargetEntity(-2, &cameraRig.targetEntity); },
         {i(-2), targetAddress, i(1), i(1)}},
        {"entityPosition", [] { (void)entityPosition(4242, 1, 0); }, {i(4242), i(1), i(0)}},
        {"entityRotation", [] { (void)entityRotation(-4243, 2); }, {i(-4243), i(2)}},
        {"entityHeading", [] { (void)entityHeading(4244); }, {i(4244)}},
        {"entityMotion", [] { (void)entityMotion(-4245, 1); }, {i(-4245), i(1)}},
        {"isCarriedA", [] { (void)isCarriedA(4246, 0); }, {i(4246), i(0)}},
        {"carrierA", [] { (void)carrierA(-4247, 0); }, {i(-4247), i(0)}},
        {"isCarriedB", [] { (void)isCarriedB(4248); }, {i(4248)}},
        {"carrierB", [] { (void)carrierB(-4249); }, {i(-4249)}},
        {"carrierSlopeExclusionTest", [] { (void)carrierSlopeExclusionTest(4250); }, {i(4250)}},
        {"slopeExclusionTest", [] { (void)slopeExclusionTest(-4251); }, {i(-4251)}},
        {"entitySlopeAngle", [] { (void)entitySlopeAngle(4252); }, {i(4252)}},
        {"slopeFactor", [] { (void)slopeFactor(-12.75f); }, {f(-12.75f)}},
        {"pointDistance",
         [] { (void)pointDistance(1.0f, -2.0f, 3.5f, -4.25f, 5.0f, -6.125f); },
         {f(1.0f), f(-2.0f), f(3.5f), f(-4.25f), f(5.0f), f(-6.125f), i(1)}},

        // Aiming, scope and weapons.
        {"aimViewActive", [] { (void)aimViewActive(); }, {}},
        {"scopeViewActive", [] { (void)scopeViewActive(); }, {}},
        {"heldWeapon", [] { (void)heldWeapon(-501); }, {i(-501)}},
        {"weaponSelectsShortFov1", [] { (void)weaponSelectsShortFov1(502); }, {i(502)}},
        {"weaponSelectsShortFov2", [] { (void)weaponSelectsShortFov2(-503); }, {i(-503)}},
        {"weaponSelectsShortFov3", [] { (void)weaponSelectsShortFov3(504); }, {i(504)}},
        {"weaponSelectsLongFov1", [] { (void)weaponSelectsLongFov1(-505); }, {i(-505)}},
        {"weaponSelectsLongFov2", [] { (void)weaponSelectsLongFov2(506); }, {i(506)}},
        {"weaponSelectsLongFov3", [] { (void)weaponSelectsLongFov3(-507); }, {i(-507)}},

        // Input: 0, then an input identifier, never sign-extended.
        {"inputAxisValue",
         [] { (void)inputAxisValue(0, lookHorizontalInput); },
         {bits('i', 0), bits('u', 0x00000000A987235F)}},
        {"inputHeld", [] { (void)inputHeld(0, lookBehindInput); }, {i(0), u(lookBehindInput)}},
        {"inputReleased", [] { (void)inputReleased(0, targetLockInput); }, {i(0), u(targetLockInput)}},
        {"inputTriggered",
         [] { (void)inputTriggered(0, orbitDistanceInput); },
         {i(0), u(orbitDistanceInput)}},
        {"disabledInputHeld", [] { (void)disabledInputHeld(0, 0xDEB34313); }, {i(0), bits('u', 0xDEB34313)}},
        {"keyboardAndMouseInUse", [] { (void)keyboardAndMouseInUse(0); }, {i(0)}},

        // Idle timer and the per-frame calls.
        {"idleTimer", [] { (void)idleTimer(); }, {}},
        {"setIdleTimer", [] { setIdleTimer(-1); }, {bits('i', 0x00000000FFFFFFFF)}},
        {"suppressionSubject", [] { (void)suppressionSubject(); }, {}},
        {"suppressForSubject", [] { suppressForSubject(-77, 1); }, {i(-77), i(1)}},
        {"suppressionCallA", [] { suppressionCallA(1); }, {i(1)}},
        {"suppressionCallB", [] { suppressionCallB(0); }, {i(0)}},
    };
    // Returned by reference. The rows live for the whole program.
    return table;
}

// 'where' names the wrapper and slot index, so a failure points at one row and slot.
void expectSlot(const Slot& expected, uint64_t actual, const std::string& where) {
    switch (expected.kind) {
    case 's': {
        // sizeof counts the terminating NUL: 23 characters plus 1 gives 24. The comparison
        // therefore also requires the pushed string to end right after the name.
        static const char type[] = "DEFAULT_SCRIPTED_CAMERA";
        const auto bytes = bytesAt(actual, sizeof type);
        // ASSERT_TRUE here returns from expectSlot only. The other slots of the row are still
        // checked.
        ASSERT_TRUE(bytes.has_value()) << where << ": not a readable address: 0x" << std::hex << actual;
        EXPECT_EQ(*bytes, std::string(type, sizeof type)) << where;
        break;
    }
    case 'p':
        // The comparison is by address, not by the value stored there. The wrapper must push the
        // very pointer it was given.
        EXPECT_EQ(actual, reinterpret_cast<uintptr_t>(&cameraRig.targetEntity)) << where;
        break;
    default:
        // 'i', 'u' and 'f' compare all 64 bits. For example, setIdleTimer(-1) must push
        // 0x00000000FFFFFFFF; a sign-extended 0xFFFFFFFFFFFFFFFF fails.
        EXPECT_EQ(actual, expected.bits) << where;
    }
}

// One wrapper's call against its row and against the catalogue's row of the same name.
void expectCall(const Row& row, const catalogue::Native& native) {
    standin::reset();
    row.call();
    const auto& calls = standin::calls();
    // Each wrapper must open exactly one native. Otherwise the ASSERT leaves expectCall before any
    // indexing.
    ASSERT_EQ(calls.size(), 1u) << row.wrapper;
    EXPECT_EQ(standin::protocolErrors(), 0u) << row.wrapper;
    const standin::NativeCall& call = calls[0];
    EXPECT_EQ(call.hash, native.hash)
        << row.wrapper << std::hex << " opened 0x" << call.hash << ", the catalogue says 0x" << native.hash;
    // The row and the catalogue are checked against each other before either is indexed. A lost
    // slot on one side stops here.
    ASSERT_EQ(row.slots.size(), native.arguments.size())
        << row.wrapper << ": the row and the catalogue differ";
    // With both sizes equal, k below stays inside call.slots as well.
    ASSERT_EQ(call.slotCount, native.arguments.size()) << row.wrapper;
    for (size_t k = 0; k < row.slots.size(); ++k) {
        const std::string where = std::string(row.wrapper) + " slot " + std::to_string(k);
        // Kinds are checked even for 's' and 'p' slots, whose bits are not compared.
        EXPECT_EQ(row.slots[k].kind, native.arguments[k]) << where << ": the row and the catalogue differ";
        expectSlot(row.slots[k], call.slots[k], where);
    }
}

// Each row is checked against the catalogue, then the table as a whole is checked for coverage and
// distinct hashes.
TEST(NativeWrappers, EachWrapperOpensItsHashAndPushesItsSlots) {
    // These sets only count distinct values. Duplicate entries collapse, which the size checks at
    // the end detect.
    std::set<uint64_t> hashes;
    std::set<std::string> names;
    for (const Row& row : rows()) {
        names.insert(row.wrapper);
        const catalogue::Native* native = catalogue::findNative(row.wrapper);
        // Returns from the whole test. A row without a catalogue entry stops the walk.
        ASSERT_NE(native, nullptr) << row.wrapper << " is not in the catalogue";
        expectCall(row, *native);
        // calls() still holds this row's record, because nothing resets between expectCall and
        // here. It can be empty if the wrapper opened no native, which expectCall already
        // reported.
        if (!standin::calls().empty()) hashes.insert(standin::calls()[0].hash);
    }
    // Pins the row count, so a row dropped from the table fails here even if the catalogue dropped
    // it too.
    EXPECT_EQ(rows().size(), 57u);
    // Every row's name was found in the catalogue. Equal counts therefore mean each catalogue
    // native has a row and no name repeats.
    EXPECT_EQ(names.size(), catalogue::nativeCount) << "a native of the catalogue has no row, or one has two";
    // Compared with the fixed 57, not with rows().size(). Two wrappers opening the same hash leave
    // the set one short.
    EXPECT_EQ(hashes.size(), 57u) << "two wrappers share a hash";
}

TEST(NativeWrappers, InputIdentifiersAreTheGameInputs) {
    // Pairs each input constant with the value it must have, so a changed constant fails with its
    // role named.
    const struct {
        const char* role;
        uint32_t constant;
        uint32_t expected;
    } inputs[] = {
        {"horizontal look", lookHorizontalInput, 0xA987235F},
        {"vertical look", lookVerticalInput, 0xD2047988},
        {"look behind", lookBehindInput, 0x9959A6F0},
        {"orbit distance", orbitDistanceInput, 0x7F8D09B8},
        {"target lock", targetLockInput, 0xF8982F00},
    };
    // 'role' labels the failure message.
    for (const auto& input : inputs) EXPECT_EQ(input.constant, input.expected) << input.role;
}

} // namespace
