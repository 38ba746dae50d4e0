/*
 * Tests the DOS and DPMI services and PhysWindow against the simulated machine: DOS memory blocks,
 * real-mode interrupt calls and their stacks, DOS version and disk queries, expanded-memory
 * detection, and the mapping, descriptor and cleanup steps of PhysWindow. Failures are injected
 * through fail_call on the simulated DPMI host, and leaks are checked by counting mappings,
 * descriptors and free paragraphs.
 */
#include "host/sim/tests/RealModeCallRecorder.h"
#include "host/sim/tests/SimFixture.h"

#include "diagnostics/platform/DosServices.h"
#include "diagnostics/platform/DpmiServices.h"
#include "diagnostics/platform/PhysWindow.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

using DpmiServices = SimTest;

namespace {
// Counts the device-information calls (int 21h, 4400h) that the program makes from now on;
// DOS still answers them (the listener declines each one, so the call goes on to DOS's
// handler). The count is shared with the handler, which the machine keeps.
class DeviceInfoListener {
public:
    explicit DeviceInfoListener(sim::machine& m)
    {
        m.services().add(0x21, 0x44, [calls = calls_](dos::rm_registers& r) {
            if (r.al() == 0x00)
                ++*calls;
            return false;
        });
    }
    int Calls() const { return *calls_; }

private:
    std::shared_ptr<int> calls_ = std::make_shared<int>(0);
};
} // namespace

TEST_F(DpmiServices, DosBlockIsZeroedAndOutputsOnlyOnSuccess) {
    dos::fill_linear(0x20000, 0xEE, 0x1000);
    uint16_t seg = 0, sel = 0;
    ASSERT_EQ(alloc_dos_block(256, &seg, &sel), 1);
    // Offsets 0 and 4092 are the first and last dwords of the 4096-byte block of 256 paragraphs.
    EXPECT_EQ(dos::peek32(dos::real_mode_linear(seg, 0)), 0u);
    EXPECT_EQ(dos::peek32(dos::real_mode_linear(seg, 4092)), 0u);
    EXPECT_EQ(free_dos_block(sel), 1);
    uint16_t seg2 = 0x1234, sel2 = 0x5678;
    // A request of 0xFFFF paragraphs fails and leaves both outputs at their preset values.
    EXPECT_EQ(alloc_dos_block(0xFFFF, &seg2, &sel2), 0);
    EXPECT_EQ(seg2, 0x1234);
    EXPECT_EQ(sel2, 0x5678);
}

TEST_F(DpmiServices, RealModeInterruptRunsOnAFreshStackAndGivesItBack) {
    const sim::real_mode_call_recorder calls(m.services(), 0x21, 0x30);
    uint32_t free_before = m.dpmi().free_dos_paragraphs();
    for (int i = 0; i < 1000; ++i) {
        RealModeRegisters r;
        // AX 3001h is int 21h function 30h; AL 6 is the major version the simulated DOS reports.
        r.set_ax(0x3001);
        real_mode_interrupt(0x21, &r);
        ASSERT_EQ(r.al(), 6);
    }
    // Free paragraphs unchanged after 1000 calls show each call gives back its stack block.
    EXPECT_EQ(m.dpmi().free_dos_paragraphs(), free_before);
    ASSERT_EQ(calls.calls().size(), 1000u);
    EXPECT_EQ(calls.calls().back().sp, 0x0800);
    EXPECT_GE(calls.calls().back().ss, 0x2000);
}

TEST_F(DpmiServices, WithoutConventionalMemoryTheCallStillRunsOnTheCallersStack) {
    // Making DPMI function 0100h fail stops DOS memory allocation, so no fresh stack can be made.
    m.dpmi().fail_call(0x0100);
    const sim::real_mode_call_recorder calls(m.services(), 0x21, 0x30);
    RealModeRegisters r;
    r.set_ax(0x3001);
    r.ss = 0x1111;
    r.sp = 0x0100;
    uint32_t eax = real_mode_interrupt(0x21, &r);
    // AX 1606h: major 6 in AL, minor 22 (16h) in AH.
    EXPECT_EQ(eax & 0xFFFF, 0x1606u);
    ASSERT_EQ(calls.calls().size(), 1u);
    EXPECT_EQ(calls.calls()[0].ss, 0x1111);
    EXPECT_EQ(calls.calls()[0].sp, 0x0100);
}

TEST_F(DpmiServices, TrueDosModeFollowsTheHostsVirtualMemoryFlag) {
    EXPECT_EQ(is_true_dos_mode(), 1);
    // Setting bit 2 (0x4) of the host flags turns true DOS mode off.
    m.dpmi().version.flags |= 0x4;
    EXPECT_EQ(is_true_dos_mode(), 0);
}

TEST_F(DpmiServices, DosVersion) {
    // The version is major × 100 + minor: 6.22 gives 622, 7.10 gives 710.
    EXPECT_EQ(get_dos_version(), 622);
    m.dos().version_major = 7;
    m.dos().version_minor = 10;
    EXPECT_EQ(get_dos_version(), 710);
}

TEST_F(DpmiServices, ExpandedMemoryManager) {
    DeviceInfoListener device_info(m);
    EXPECT_EQ(emm_driver_present(), 0);
    EXPECT_EQ(device_info.Calls(), 0);  // nothing opened: no device call
    m.dos().devices.insert("EMMQXXX0");
    EXPECT_EQ(emm_driver_present(), 1);
    // No handle stays open after detection.
    EXPECT_EQ(m.dos().open_handles(), 0u);
}

TEST_F(DpmiServices, ExpandedMemoryNameThatIsAFileIsNoManager) {
    auto dir = std::filesystem::temp_directory_path() / ("diagplatform_emm_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    std::ofstream("EMMXXXX0") << "x";
    DeviceInfoListener device_info(m);
    EXPECT_EQ(emm_driver_present(), 0);
    // The file is opened and its device information asked for once; being a file, it is not taken
    // as a manager.
    EXPECT_EQ(device_info.Calls(), 1);
    std::filesystem::current_path(cwd);
    std::filesystem::remove_all(dir);
}

TEST_F(DpmiServices, FreeDiskSpace) {
    // 16000 × 64 × 512 = 524288000 bytes.
    EXPECT_EQ(free_disk_space(), 16000u * 64u * 512u);
    m.dos().current_drive = 25;  // Z:, which the disk answer does not know
    m.dos().current_drive = 2;
    m.dos().free_clusters = 0;
    EXPECT_EQ(free_disk_space(), 0u);
}

using PhysWindowTest = SimTest;

TEST_F(PhysWindowTest, MapsAtALinearAddressThatIsNotThePhysicalBase) {
    PhysWindow w;
    EXPECT_EQ(w.managed, 1u);
    ASSERT_EQ(w.Map(0xD0000000, 0xC00000), 1);
    EXPECT_EQ(w.physicalBase, 0xD0000000u);
    EXPECT_NE(w.linearAddress, 0u);
    EXPECT_NE(w.linearAddress, w.physicalBase);
    auto d = m.dpmi().find_descriptor(w.selector);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->base, w.linearAddress);
    // 0xC00000 is 12 MiB, so the limit is the offset of its last byte.
    EXPECT_EQ(d->limit, 0xBFFFFFu);  // one below 12 MiB
    w.Unmap();
    EXPECT_EQ(w.linearAddress, 0u);
    EXPECT_EQ(w.selector, 0);
    EXPECT_EQ(m.space().mappings(), 0u);
}

TEST_F(PhysWindowTest, RefusesZeroSizeBaseAndUnmanaged) {
    PhysWindow w;
    EXPECT_EQ(w.Map(0xD0000000, 0), 0);
    EXPECT_EQ(w.linearAddress, 0u);
    EXPECT_EQ(w.selector, 0);
    EXPECT_EQ(w.Map(0, 0x1000), 0);
    // managed 0 is refused at once, before any mapping or descriptor.
    EXPECT_EQ(w.Map(0xD0000000, 0x1000, 0), 0);
    EXPECT_EQ(m.space().mappings(), 0u);
}

TEST_F(PhysWindowTest, AFailingStepUndoesTheStepsBefore) {
    size_t descriptors = m.dpmi().descriptors_in_use();
    // DPMI functions 0000h, 0007h and 0008h are descriptor allocation, set base and set limit;
    // each is made to fail in turn.
    for (uint16_t failing : {uint16_t{0x0000}, uint16_t{0x0007}, uint16_t{0x0008}}) {
        m.dpmi().fail_call(failing);
        PhysWindow w;
        EXPECT_EQ(w.Map(0xFEB00000, 0x80000), 0) << failing;
        EXPECT_EQ(w.linearAddress, 0u);
        EXPECT_EQ(w.selector, 0);
        EXPECT_EQ(m.space().mappings(), 0u);
        EXPECT_EQ(m.dpmi().descriptors_in_use(), descriptors);
    }
}

TEST_F(PhysWindowTest, DestructionAndRemappingGiveEverythingBack) {
    size_t descriptors = m.dpmi().descriptors_in_use();
    {
        PhysWindow w;
        ASSERT_EQ(w.Map(0xFEB00000, 0x80000), 1);
        // Mapping again releases the first window's range, so one mapping remains.
        ASSERT_EQ(w.Map(0xD0000000, 0xC00000), 1);
        EXPECT_EQ(m.space().mappings(), 1u);
    }
    // Leaving the scope runs the destructor, which unmaps the second range and frees its
    // descriptor.
    EXPECT_EQ(m.space().mappings(), 0u);
    EXPECT_EQ(m.dpmi().descriptors_in_use(), descriptors);
}
