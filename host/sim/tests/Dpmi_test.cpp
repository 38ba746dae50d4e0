/*
 * Tests of the simulated DPMI host: conventional-memory blocks with their selectors, LDT
 * descriptors, extended-memory blocks, the version call and simulated real-mode interrupts. Those
 * interrupts are dispatched to handlers registered on the services by interrupt number and AH. The
 * host can be told to fail a chosen call of a chosen function, and to offset blocks from page
 * boundaries.
 */
#include "RealModeCallRecorder.h"
#include "SimFixture.h"

using Dpmi = SimTest;

TEST_F(Dpmi, DosBlocksComeFromConventionalMemoryAndGoBack) {
    uint32_t before = m.dpmi().free_dos_paragraphs();
    uint16_t seg = 0, sel = 0;
    // Sizes are in paragraphs: 256 × 16 = 4096 bytes, hence base seg << 4 and limit 4095. The
    // block lies between 0x2000 and the 0xA000 segment.
    ASSERT_TRUE(dos::dpmi_alloc_dos_memory(256, seg, sel));
    EXPECT_GE(seg, 0x2000);
    EXPECT_LT(seg + 256u, 0xA000u);
    EXPECT_EQ(m.dpmi().free_dos_paragraphs(), before - 256);
    auto d = m.dpmi().find_descriptor(sel);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->base, uint32_t{seg} << 4);
    EXPECT_EQ(d->limit, 4095u);
    EXPECT_TRUE(dos::dpmi_free_dos_memory(sel));
    // A second free of the same selector fails, and the free count returns to its value before the
    // allocation.
    EXPECT_FALSE(dos::dpmi_free_dos_memory(sel));
    EXPECT_EQ(m.dpmi().free_dos_paragraphs(), before);
}

TEST_F(Dpmi, ExhaustedConventionalMemoryFails) {
    uint16_t seg = 0, sel = 0;
    // 0xFFFF paragraphs exceeds what is free, and the selector is left at 0.
    EXPECT_FALSE(dos::dpmi_alloc_dos_memory(0xFFFF, seg, sel));
    EXPECT_EQ(sel, 0);
}

TEST_F(Dpmi, DescriptorsBaseAndLimit) {
    uint16_t sel = 0;
    ASSERT_TRUE(dos::dpmi_alloc_ldt_descriptors(1, sel));
    EXPECT_TRUE(dos::dpmi_set_segment_base(sel, 0x40000000));
    EXPECT_TRUE(dos::dpmi_set_segment_limit(sel, 0xBFFFFF));
    EXPECT_FALSE(dos::dpmi_set_segment_limit(sel, 0xC00000));  // not page-granular
    // The refused limit leaves the earlier one in place.
    EXPECT_EQ(m.dpmi().find_descriptor(sel)->limit, 0xBFFFFFu);
    EXPECT_TRUE(dos::dpmi_free_ldt_descriptor(sel));
    // A freed selector can no longer be changed.
    EXPECT_FALSE(dos::dpmi_set_segment_base(sel, 0));
}

TEST_F(Dpmi, InjectedFailureHitsTheCountedCall) {
    // Only the second call to function 0008h, set segment limit, fails. The first and third
    // succeed.
    m.dpmi().fail_call(0x0008, 2);
    uint16_t sel = 0;
    ASSERT_TRUE(dos::dpmi_alloc_ldt_descriptors(1, sel));
    EXPECT_TRUE(dos::dpmi_set_segment_limit(sel, 0xFFF));
    EXPECT_FALSE(dos::dpmi_set_segment_limit(sel, 0xFFF));
    EXPECT_TRUE(dos::dpmi_set_segment_limit(sel, 0xFFF));
}

TEST_F(Dpmi, MemoryBlocksAreIdentityMappedExtendedRam) {
    uint32_t a = 0, b = 0;
    // Block a is 0x84000 bytes, so b starts at or after its end.
    ASSERT_TRUE(dos::dpmi_alloc_memory(0x80000 + 0x4000, a));
    ASSERT_TRUE(dos::dpmi_alloc_memory(0xC01000, b));
    EXPECT_GE(a, 0x100000u);
    EXPECT_GE(b, a + 0x84000);
    // b is 0xC01000 bytes long, so the offset 0xC00000 is inside it. The poked linear address
    // reads back at the same physical address, with the low byte 0xAA first.
    dos::poke32(b + 0xC00000, 0x55AA55AA);
    std::array<uint8_t, 4> raw{};
    m.memory().read_block(b + 0xC00000, raw);
    EXPECT_EQ(raw[0], 0xAA);
    EXPECT_TRUE(dos::dpmi_lock_linear_region(a, 0x81000));
    EXPECT_TRUE(dos::dpmi_unlock_linear_region(a, 0x81000));
    EXPECT_TRUE(dos::dpmi_free_memory(a));
    EXPECT_FALSE(dos::dpmi_free_memory(a));
    // A block this large is refused.
    EXPECT_FALSE(dos::dpmi_alloc_memory(0x7FFFFFFF, a));
}

TEST_F(Dpmi, BlockOffsetPlacesBlocksPastAPageBoundary) {
    // An offset of 4 places each block 4 bytes past a page boundary, so the low 12 bits of the
    // address are 4.
    m.dpmi().set_block_offset(4);
    uint32_t a = 0;
    ASSERT_TRUE(dos::dpmi_alloc_memory(0x1000, a));
    EXPECT_EQ(a & 0xFFF, 4u);
}

TEST_F(Dpmi, VersionReportsTrueDosModeByDefault) {
    dos::dpmi_version v;
    ASSERT_TRUE(dos::dpmi_get_version(v));
    EXPECT_EQ(v.major, 0);
    EXPECT_EQ(v.minor, 90);
    // Version 0.90, with flags bit 0x4 clear.
    EXPECT_EQ(v.flags & 0x4, 0);
}

TEST_F(Dpmi, RealModeInterruptRunsOnTheStackItIsGiven) {
    // Records calls to INT 0x21 with AH 0x30, including the SS:SP the call ran on.
    const sim::real_mode_call_recorder calls(m.services(), 0x21, 0x30);
    dos::rm_registers r;
    r.set_ax(0x3001);
    r.ss = 0x2345;
    r.sp = 0x0800;
    ASSERT_TRUE(dos::dpmi_simulate_real_mode_interrupt(0x21, r));
    EXPECT_EQ(r.al(), 6);
    EXPECT_EQ(r.ah(), 22);
    ASSERT_EQ(calls.calls().size(), 1u);
    EXPECT_EQ(calls.calls()[0].ss, 0x2345);
    EXPECT_EQ(calls.calls()[0].sp, 0x0800);
}

TEST_F(Dpmi, UnhandledFunctionsLeaveTheRegisters) {
    const sim::real_mode_call_recorder calls(m.services(), 0x7F, 0x4F);
    dos::rm_registers r;
    r.set_ax(0x4F02);
    r.set_bx(0x0101);
    // The simulated interrupt still reports success, and AX comes back as it was.
    ASSERT_TRUE(dos::dpmi_simulate_real_mode_interrupt(0x7F, r));
    EXPECT_EQ(r.ax(), 0x4F02);
    // The call reached the services, and none of their handlers takes it.
    EXPECT_EQ(calls.calls().size(), 1u);
    EXPECT_FALSE(m.services().call(0x7F, r));
}

// Handlers for the same interrupt and AH run newest first. Returning false passes the call on to
// the one added before.
TEST_F(Dpmi, LaterHandlersComeFirstAndMayPass) {
    int order = 0, first = 0, second = 0;
    m.services().add(0x10, 0x4F, [&](dos::rm_registers&) { first = ++order; return true; });
    m.services().add(0x10, 0x4F, [&](dos::rm_registers&) { second = ++order; return false; });
    dos::rm_registers r;
    r.set_ax(0x4F03);
    dos::dpmi_simulate_real_mode_interrupt(0x10, r);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 2);
}
