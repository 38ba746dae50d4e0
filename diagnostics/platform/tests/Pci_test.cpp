/*
 * Exercises the platform PCI layer against the simulated machine `m` supplied by SimTest. The
 * legacy port readers and writers are checked for lane selection, field masking and interrupt
 * masking. The bus scan is checked for its order and its cost, and the memory-mapped window for
 * its address formula, bounds and cleanup. The capability cursor is checked for walking, counting
 * and its failure states, and the chipset family tables for their lookup order and the debug
 * override. Each TEST_F gets a fresh fixture, so devices added in one test are not seen by
 * another.
 */
#include "host/sim/tests/SimFixture.h"

#include "diagnostics/platform/ChipsetFamily.h"
#include "diagnostics/platform/PciConfig.h"
#include "diagnostics/platform/PcieCapabilityCursor.h"
#include "diagnostics/platform/PcieWindow.h"
#include "host/sim/tests/PciAccessRecorder.h"

using PciAccess = SimTest;

// Each narrow read must return its lanes of the aligned dword. The word at 0x06 is the upper half
// of the dword at 0x04, and the byte at 0x0B is the top byte of the dword at 0x08. After the reads
// the latch's enable bit 31 must be clear again.
TEST_F(PciAccess, ReadersPickTheirLanes) {
    uint32_t cmd_status = 0, class_rev = 0;
    pci_read_config_dword(0, 2, 0, 0x04, &cmd_status);
    pci_read_config_dword(0, 2, 0, 0x08, &class_rev);
    uint16_t status = 0;
    uint8_t base_class = 0;
    EXPECT_EQ(pci_read_config_word(0, 2, 0, 0x06, &status), 1);
    EXPECT_EQ(status, cmd_status >> 16);
    EXPECT_EQ(pci_read_config_byte(0, 2, 0, 0x0B, &base_class), 1);
    EXPECT_EQ(base_class, class_rev >> 24);
    EXPECT_EQ(base_class, 0x03);
    EXPECT_EQ(m.pci().address_latch() & 0x80000000u, 0u);
}

TEST_F(PciAccess, WriterMasksItsFieldsAndHoldsInterruptsOff) {
    bool interrupts_during_write = true;
    // The hook records the CPU interrupt flag at the moment the write lands, so the test can see
    // that interrupts were off during the access and back on after it.
    m.pci().find(0, 2, 0)->on_write([&](sim::pci_function&, uint16_t, unsigned) {
        interrupts_during_write = m.cpu().interrupts_enabled;
    });
    // Device 0x22 masks to 2; function 8 to 0; register 0x13C to 0x3C.
    EXPECT_EQ(pci_write_config_dword(0x100, 0x22, 8, 0x13C, 0x0000000A), 1);
    EXPECT_FALSE(interrupts_during_write);
    EXPECT_TRUE(m.cpu().interrupts_enabled);
    EXPECT_EQ(m.pci().find(0, 2, 0)->get(0x3C, 1), 0x0Au);
    // Traced: bus 0x100 masks to 0, device 2 shifted left 11 gives 0x1000, function 0, register
    // 0x3C. The latch therefore holds 0x103C, with bit 31 cleared after the access.
    EXPECT_EQ(m.pci().address_latch(), 0x0000103Cu);
}

TEST_F(PciAccess, FindDeviceSearchesBusesInOrder) {
    uint16_t bus = 0xFFFF, dev = 0xFFFF;
    // The device ID comes first and the vendor ID second.
    ASSERT_EQ(pci_find_device(0x4102, 0x8086, &bus, &dev), 1);
    EXPECT_EQ(bus, 0);
    EXPECT_EQ(dev, 2);
    m.pci().add(3, 1, 0, std::make_unique<sim::pci_function>(0x8086, 0x2A02, 0x030000));
    m.pci().add(1, 7, 0, std::make_unique<sim::pci_function>(0x8086, 0x2A02, 0x030000));
    m.pci().add(1, 4, 1, std::make_unique<sim::pci_function>(0x8086, 0x2A02, 0x030000));  // function 1: never
    // Bus 1 device 7 beats bus 3, which was added earlier, so buses are scanned in ascending
    // order. The function-1 entry at 1:4 would come before it, but it is skipped because only
    // function 0 is probed.
    ASSERT_EQ(pci_find_device(0x2A02, 0x8086, &bus, &dev), 1);
    EXPECT_EQ(bus, 1);
    EXPECT_EQ(dev, 7);
}

TEST_F(PciAccess, AbsentDeviceReadsEveryDeviceOfEveryBus) {
    uint16_t bus = 0x1234, dev = 0x5678;
    const sim::pci_access_recorder recorder(m.pci());
    EXPECT_EQ(pci_find_device(0xBEEF, 0x8086, &bus, &dev), 0);
    // 8192 is 256 buses times 32 devices, with one read of function 0 each. On failure both
    // outputs keep their old values.
    EXPECT_EQ(recorder.reads(), 8192u);
    EXPECT_EQ(bus, 0x1234);
    EXPECT_EQ(dev, 0x5678);
    EXPECT_EQ(m.pci().address_latch() & 0x80000000u, 0u);
}

TEST_F(PciAccess, WindowAddressFormulaAndItsReach) {
    uint32_t a = 0;
    ASSERT_EQ(pcie_window_address(0, 2, 0, &a), 1);
    // The expected values fit 0xE0000000 + bus×2^20 + device×2^15 + function×2^12. Traced: bus 15,
    // device 31, function 7 gives 0xE0F00000 + 0xF8000 + 0x7000 = 0xE0FFF000.
    EXPECT_EQ(a, 0xE0010000u);
    ASSERT_EQ(pcie_window_address(15, 31, 7, &a), 1);
    EXPECT_EQ(a, 0xE0F0000u << 4 | 0xFF000u);
    a = 0x55;
    EXPECT_EQ(pcie_window_address(16, 0, 0, &a), 0);  // would alias bus 0
    // A rejected bus leaves the output unchanged.
    EXPECT_EQ(a, 0x55u);
}

TEST_F(PciAccess, WindowWordReads) {
    uint32_t window = 0;
    ASSERT_EQ(pcie_window_address(0, 2, 0, &window), 1);
    uint16_t w = 0x1111;
    EXPECT_EQ(pcie_read_word(window, 2, &w), 1);
    EXPECT_EQ(w, 0x4102);
    EXPECT_EQ(pcie_read_word(window, 0, &w), 1);
    EXPECT_EQ(w, 0x8086);
    // Offsets 4095, 1 and 4096 all fail, and a failed read stores 0 in the output. Afterwards no
    // mapping may remain and no stray access may be recorded.
    EXPECT_EQ(pcie_read_word(window, 4095, &w), 0);
    EXPECT_EQ(w, 0);
    w = 0x1111;
    EXPECT_EQ(pcie_read_word(window, 1, &w), 0);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(pcie_read_word(window, 4096, &w), 0);
    EXPECT_EQ(m.space().mappings(), 0u);
    EXPECT_EQ(m.strays().count(), 0u);
    EXPECT_EQ(pcie_read_config_word_legacy(0, 2, 0, 0x02, &w), 1);
    EXPECT_EQ(w, 0x4102);
    // The legacy path covers only 256 bytes, so 0x100 fails and zeroes the output.
    EXPECT_EQ(pcie_read_config_word_legacy(0, 2, 0, 0x100, &w), 0);
    EXPECT_EQ(w, 0);
}

namespace {
// A fixture function: MSI, then two PCI Express capabilities, then power management.
sim::pci_function& add_fixture(sim::machine& m, uint8_t bus, uint8_t dev) {
    // Chains IDs 0x05, 0x10, 0x10 and 0x01 at 0x40, 0x60, 0x80 and 0xC8: four entries, two with ID
    // 0x10.
    auto f = std::make_unique<sim::pci_function>(0x8086, 0x1234, 0x060400);
    f->add_capability(0x40, 0x05);
    f->add_capability(0x60, 0x10);
    f->add_capability(0x80, 0x10);
    f->add_capability(0xC8, 0x01);
    return m.pci().add(bus, dev, 0, std::move(f));
}
}  // namespace

using CapabilityCursor = SimTest;

TEST_F(CapabilityCursor, WalksCountsAndStandsOnTheFirst) {
    add_fixture(m, 1, 0);
    pcie_capability_cursor c(1, 0, 0);
    EXPECT_EQ(c.state(), 0);
    // Construction walks the whole list to fill count and express_count, then stands on the first
    // entry.
    EXPECT_EQ(c.count, 4);
    EXPECT_EQ(c.express_count, 2);
    EXPECT_EQ(c.id, 0x05);
    EXPECT_EQ(c.next, 0x60);
    std::vector<uint8_t> ids{c.id};
    while (c.advance()) ids.push_back(c.id);
    // advance returns false on its last step, so the final id is pushed after the loop.
    ids.push_back(c.id);
    EXPECT_EQ(ids, (std::vector<uint8_t>{0x05, 0x10, 0x10, 0x01}));  // the last advance lands on 0x01 and says "no further"
    EXPECT_EQ(c.next, 0);
}

TEST_F(CapabilityCursor, PostAdvanceCopiesThenMoves) {
    add_fixture(m, 1, 0);
    pcie_capability_cursor c(1, 0, 0), before(1, 0, 0);
    // post_advance copies the current position into its argument before stepping.
    EXPECT_EQ(c.post_advance(before), 1);
    EXPECT_EQ(before.id, 0x05);
    EXPECT_EQ(c.id, 0x10);
}

TEST_F(CapabilityCursor, DefaultGraphicsDevice) {
    pcie_capability_cursor c(0, 2, 0);
    EXPECT_EQ(c.state(), 0);
    EXPECT_EQ(c.count, 3);
    EXPECT_EQ(c.express_count, 1);
}

TEST_F(CapabilityCursor, AbsentFunctionUnreachableBusAndNoCapabilityBit) {
    pcie_capability_cursor absent(0, 5, 0);
    // States seen here: 254 when no function is present, 255 when no window address can be formed,
    // and 1 when the status capability bit is clear.
    EXPECT_EQ(absent.state(), 254);
    EXPECT_EQ(absent.count, 0);
    EXPECT_EQ(absent.advance(), 0);

    add_fixture(m, 0, 16 & 0x1F);
    add_fixture(m, 16, 0);
    pcie_capability_cursor high(16, 0, 0);  // the window formula cannot reach bus 16
    EXPECT_EQ(high.window, 0u);
    EXPECT_EQ(high.state(), 255);

    sim::pci_function& f = add_fixture(m, 2, 0);
    f.set(0x06, 2, f.get(0x06, 2) & ~0x10u);  // status says: no capability list
    pcie_capability_cursor off(2, 0, 0);
    EXPECT_EQ(off.state(), 1);
    EXPECT_EQ(off.count, 0);
    EXPECT_EQ(off.advance(), 0);
}

// A self-referencing next pointer would loop forever. The walk stops at count 256, and advance
// refuses to move once count exceeds 255.
TEST_F(CapabilityCursor, ACyclicListEndsAfter256Steps) {
    auto f = std::make_unique<sim::pci_function>(0x8086, 0x1234, 0x060400);
    f->add_capability(0x40, 0x10);
    f->set(0x41, 1, 0x40);  // points at itself
    m.pci().add(1, 0, 0, std::move(f));
    pcie_capability_cursor c(1, 0, 0);
    EXPECT_EQ(c.count, 256);
    EXPECT_EQ(c.advance(), 0);  // more than 255: no further walk
}

using Family = SimTest;

TEST_F(Family, SupportedPlatform) {
    uint16_t bus = 0xFFFF, dev = 0xFFFF;
    EXPECT_EQ(detect_family(mch_family_table(), &bus, &dev), 0x80000u);
    EXPECT_EQ(dev, 0);
    // The device output is the match's device: 0 for the host-bridge table, 2 for the graphics
    // table.
    EXPECT_EQ(detect_family(gfx_family_table(), &bus, &dev), 0x80000u);
    EXPECT_EQ(dev, 2);
}

TEST_F(Family, TableOrderDecides) {
    struct family_case {
        std::vector<uint16_t> present;
        bool host_bridge;
        uint32_t family;
    };
    for (const family_case& fc : {family_case{{0x3578}, true, 0x8}, family_case{{0x3575, 0x2560}, true, 0x8},
                                  family_case{{0x7127, 0x2A00}, true, 0x4000},
                                  family_case{{0x3586}, false, 0x10}, family_case{{0x2562}, false, 0x8},
                                  family_case{{0xABCD}, false, 0}}) {
        // Each case replaces the default functions with the listed IDs at devices 4, 5 and so on.
        // With no match, 0 is returned and the device output keeps 0x77.
        m.pci().remove(0, 0, 0);
        m.pci().remove(0, 2, 0);
        uint8_t dev = 4;
        for (uint16_t id : fc.present) m.pci().add(0, dev++, 0, std::make_unique<sim::pci_function>(0x8086, id, 0));
        uint16_t b = 0x77, d = 0x77;
        uint32_t got = detect_family(fc.host_bridge ? mch_family_table() : gfx_family_table(), &b, &d);
        EXPECT_EQ(got, fc.family) << std::hex << fc.present[0];
        if (fc.family == 0) {
            EXPECT_EQ(d, 0x77);
        }
        for (uint8_t i = 4; i < dev; ++i) m.pci().remove(0, i, 0);
    }
}

TEST(FamilyQuery, DebugOptionForcesTheFamily) {
    uint32_t stored = 0x20000;
    EXPECT_EQ(family_query(stored, 0, false), 0x20000u);
    // A forced family that differs from the stored one yields 0 unless the debug flag is set. With
    // the flag, it replaces the stored family, so later unforced queries return it.
    EXPECT_EQ(family_query(stored, 0x80000, false), 0u);
    EXPECT_EQ(family_query(stored, 0x20000, false), 0x20000u);
    EXPECT_EQ(family_query(stored, 0x80000, true), 0x80000u);
    EXPECT_EQ(stored, 0x80000u);
    EXPECT_EQ(family_query(stored, 0, false), 0x80000u);
}

TEST(FamilyTables, EveryRowIsOneBitAndNoneIs0x1000) {
    for (auto table : {mch_family_table(), gfx_family_table()}) {
        EXPECT_EQ(table.size(), 17u);
        for (const ChipsetFamily& f : table) {
            // This is zero only when code has at most one bit set; for example, 0x80000 & 0x7FFFF
            // = 0.
            EXPECT_EQ(f.code & (f.code - 1), 0u);
            EXPECT_NE(f.code, 0x1000u);
            EXPECT_FALSE(f.device_ids.empty());
        }
    }
}
