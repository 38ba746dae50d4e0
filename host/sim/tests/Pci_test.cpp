/*
 * Drives the simulated PCI bus two ways. One is the address port 0xCF8 with data ports
 * 0xCFC–0xCFF. The other is the memory-mapped configuration window, which exposes the same
 * function spaces. The tests check which devices answer, byte lanes, write masks,
 * write-one-to-clear status, window relocation, the listener and the capability chain. Each data
 * access uses the address last latched at 0xCF8.
 */
#include "SimFixture.h"

#include "host/sim/tests/PciAccessRecorder.h"

namespace {
// Bit 31 enables the access; bus, device, function and register pack into bits 16, 11, 8 and 0.
// For example, cf8(0, 2, 0, 0x3C) gives 0x8000103C.
uint32_t cf8(unsigned bus, unsigned dev, unsigned fn, unsigned reg) {
    return 0x80000000u | bus << 16 | dev << 11 | fn << 8 | reg;
}
}  // namespace

using Pci = SimTest;

TEST_F(Pci, DefaultTopologyAnswersThroughMechanismOne) {
    dos::outp32(0xCF8, cf8(0, 0, 0, 0));
    EXPECT_EQ(dos::inp32(0xCFC), 0x41108086u);
    dos::outp32(0xCF8, cf8(0, 2, 0, 0));
    EXPECT_EQ(dos::inp32(0xCFC), 0x41028086u);
    dos::outp32(0xCF8, cf8(0, 1, 0, 0));
    EXPECT_EQ(dos::inp32(0xCFC), 0xFFFFFFFFu);  // absent
    dos::outp32(0xCF8, cf8(0, 2, 0, 0x08));
    // Shifting right by 8 keeps the upper three bytes of register 0x08.
    EXPECT_EQ(dos::inp32(0xCFC) >> 8, 0x030000u);
}

TEST_F(Pci, DataPortByteAndWordLanes) {
    dos::outp32(0xCF8, cf8(0, 2, 0, 0));
    // Port 0xCFC + n starts at byte n of the latched dword. 0xCFE reads the upper half 0x4102,
    // 0xCFD reads byte 1 (0x80) and 0xCFF reads byte 3 (0x41).
    EXPECT_EQ(m.ports().in(0xCFE, 2), 0x4102u);
    EXPECT_EQ(m.ports().in(0xCFD, 1), 0x80u);
    EXPECT_EQ(m.ports().in(0xCFF, 1), 0x41u);
    dos::outp32(0xCF8, cf8(0, 2, 0, 0x3C));
    m.ports().out(0xCFC, 1, 0x0B);  // interrupt line
    // The byte write changed only byte 0; byte 1 keeps 0x01.
    EXPECT_EQ(dos::inp32(0xCFC) & 0xFFFF, 0x010Bu);
}

TEST_F(Pci, WithoutTheEnableBitTheDataPortAnswersNothing) {
    dos::outp32(0xCF8, 0x00000000);
    EXPECT_EQ(dos::inp32(0xCFC), 0xFFFFFFFFu);
    // Without bit 31, nothing is latched.
    EXPECT_EQ(m.pci().address_latch(), 0u);
}

TEST_F(Pci, WriteMasksAndWriteOneToClearStatus) {
    sim::pci_function* gfx = m.pci().find(0, 2, 0);
    ASSERT_NE(gfx, nullptr);
    // Seeds the status half (0x06) with 0x0090 plus bit 13.
    gfx->set(0x06, 2, 0x0090 | 0x2000);  // master abort seen
    dos::outp32(0xCF8, cf8(0, 2, 0, 0x04));
    dos::outp32(0xCFC, 0x2000FFFF);  // command all ones, clear master abort
    uint32_t v = dos::inp32(0xCFC);
    EXPECT_EQ(v & 0xFFFF, 0x0547u);
    // The command mask turns all ones into 0x0547. Writing 1 to status bit 13 clears it, leaving
    // 0x0090.
    EXPECT_EQ(v >> 16, 0x0090u);
    // Vendor and device identifiers are read-only; a BAR sizes by its mask.
    dos::outp32(0xCF8, cf8(0, 2, 0, 0x00));
    dos::outp32(0xCFC, 0);
    EXPECT_EQ(dos::inp32(0xCFC), 0x41028086u);
    dos::outp32(0xCF8, cf8(0, 2, 0, 0x10));
    dos::outp32(0xCFC, 0xFFFFFFFF);
    // The low 19 bits stay zero, so the BAR sizes to 0x80000 bytes.
    EXPECT_EQ(dos::inp32(0xCFC), 0xFFF80000u);
}

TEST_F(Pci, ConfigurationWindowShowsTheSameSpaces) {
    uint32_t linear = 0;
    // The device number sits at bit 15 of the window address, so device 2's space starts at
    // 0xE0010000.
    ASSERT_TRUE(dos::dpmi_map_physical(0xE0000000 | 2 << 15, 0x1000, linear));
    EXPECT_EQ(dos::peek32(linear), 0x41028086u);
    EXPECT_EQ(dos::peek16(linear + 2), 0x4102);
    EXPECT_EQ(dos::peek8(linear + 0x34), 0x90);
    // Offset 0x100 lies past what the ports reach, so only the window shows it.
    m.pci().find(0, 2, 0)->set(0x100, 4, 0x12345678);  // extended space: window only
    EXPECT_EQ(dos::peek32(linear + 0x100), 0x12345678u);
}

TEST_F(Pci, WritingRegister60MovesTheWindow) {
    dos::outp32(0xCF8, cf8(0, 0, 0, 0x60));
    // Bit 0 enables the window; the upper bits give its base.
    dos::outp32(0xCFC, 0xC0000001);
    EXPECT_EQ(m.pci().window_base(), 0xC0000000u);
    uint32_t linear = 0;
    ASSERT_TRUE(dos::dpmi_map_physical(0xC0000000, 0x1000, linear));
    EXPECT_EQ(dos::peek32(linear), 0x41108086u);
    dos::outp32(0xCFC, 0xC0000000);  // disabled
    EXPECT_EQ(m.pci().window_base(), 0u);
    // After disabling, the old linear mapping reaches nothing.
    EXPECT_EQ(dos::peek32(linear), 0xFFFFFFFFu);
}

TEST_F(Pci, ListenerIsToldOfEachAccess) {
    const sim::pci_access_recorder recorder(m.pci());
    dos::outp32(0xCF8, cf8(0, 2, 0, 0x06));
    m.ports().in(0xCFE, 2);
    // Latching at 0xCF8 is not reported; only the data read is.
    ASSERT_EQ(recorder.accesses().size(), 1u);
    const sim::pci_config_access& a = recorder.accesses()[0];
    EXPECT_FALSE(a.window);
    EXPECT_FALSE(a.write);
    EXPECT_EQ(a.device, 2);
    EXPECT_EQ(a.reg, 0x06);
    EXPECT_EQ(a.size, 2);
    EXPECT_EQ(a.value, 0x0090u);
}

TEST_F(Pci, CapabilityListOfTheGraphicsDevice) {
    sim::pci_function* gfx = m.pci().find(0, 2, 0);
    // Each capability's word holds its ID in the low byte and the next offset in the high byte.
    // The chain runs 0x90, 0xA0, 0xD0, and next 0x00 ends it.
    EXPECT_EQ(gfx->get(0x34, 1), 0x90u);
    EXPECT_EQ(gfx->get(0x90, 2), 0xA005u);
    EXPECT_EQ(gfx->get(0xA0, 2), 0xD010u);
    EXPECT_EQ(gfx->get(0xD0, 2), 0x0001u);
    // Status bit 4 must be set for the list to be announced.
    EXPECT_NE(gfx->get(0x06, 2) & 0x10, 0u);
}
