/*
 * Checks the chipset manager on the simulated machine: what init maps and sets up, which register
 * offsets reach the device, the error status, and how destruction puts back register 0x2020.
 * Variants of DeviceTest feed one configuration line to the simulation. They cover translation
 * left off by firmware, a DPMI block that is not page-aligned, stolen-memory codes that are
 * unknown or zero, and a failing aperture mapping. Register and graphics recorders attached to the
 * simulated device show the accesses themselves.
 */
#include "DeviceFixture.h"

#include "host/sim/GraphicsRegisters.h"
#include "host/sim/tests/GraphicsRecorder.h"
#include "host/sim/tests/RegisterRecorder.h"

#include <vector>

namespace {

using ChipsetManager = DeviceTest;

TEST_F(ChipsetManager, InitMapsBacksAndTranslatesTheAperture)
{
    CMMgr& mgr = g_cmmgr();
    EXPECT_EQ(mgr.MchFamily(0), 0x80000u);
    EXPECT_EQ(mgr.GfxFamily(0x80000), 0x80000u);
    const sim::register_recorder registers(sim_.gfx());
    const sim::graphics_recorder events(sim_.gfx());
    ASSERT_EQ(init(), 1);
    EXPECT_EQ(mgr.stolenSize, 16u * 1024 * 1024);
    EXPECT_EQ(mgr.gttEntries, 3072u);
    EXPECT_EQ(mgr.gttFull, 1u);
    EXPECT_NE(mgr.RegisterBase(), mgr.mmio.physicalBase);
    EXPECT_EQ(mgr.ringArea, mgr.ApertureBase() + 0xA00000);
    EXPECT_EQ(mgr.mappedStart, mgr.ApertureBase());
    EXPECT_EQ(mgr.IsLocalMemory(mgr.ApertureBase()), 0);
    // The aperture reaches the backing block through the new table.
    dos::poke32(mgr.ApertureBase() + 0x5004, 0x13572468);
    EXPECT_EQ(dos::peek32(mgr.ApertureBase() + 0x5004), 0x13572468u);
    const uint32_t page = dos::peek32(mgr.TableBase() + 4 * 5) & ~0xFFFu;
    EXPECT_EQ(dos::peek32(page + 4), 0x13572468u);
    EXPECT_TRUE(events.untranslated().empty());
    // Translation was on: one table-update / control / table-update sequence.
    std::vector<uint32_t> table_writes;
    // Only writes to 0x2174 and 0x2020 are kept; a 0x2174 write is logged by its offset, a 0x2020
    // write by its value.
    for (const auto& a : registers.accesses())
        if (a.write && (a.offset == 0x2174 || a.offset == 0x2020))
            table_writes.push_back(a.offset == 0x2020 ? a.value : 0x2174);
    EXPECT_EQ(table_writes, (std::vector<uint32_t>{0x2174, mgr.TableBase() | 1, 0x2174}));
    // A further mapping has nothing to do; a further entry is refused.
    EXPECT_EQ(mgr.MapGraphicsMemory(0), 1);
    EXPECT_EQ(mgr.AddGttEntry(0x200000), 0);
    EXPECT_EQ(mgr.gttEntries, 3072u);
}

TEST_F(ChipsetManager, RegisterRangeIsChecked)
{
    ASSERT_EQ(init(), 1);
    CMMgr& mgr = g_cmmgr();
    const sim::register_recorder registers(sim_.gfx());
    // Offsets below 0x1000 and from 0x78000 up are refused without any device access, so reads
    // give 0 and writes give 0, and the recorder must stay empty.
    EXPECT_EQ(mgr.ReadReg(0xFFF), 0u);
    EXPECT_EQ(mgr.ReadReg(0x78000), 0u);
    EXPECT_EQ(mgr.WriteReg(0x78000, 1), 0);
    EXPECT_TRUE(registers.accesses().empty());
    EXPECT_EQ(mgr.ReadReg(0x1000), 0xFFFFFFFFu);      // outside the device's map: all ones
    EXPECT_EQ(mgr.ReadReg(0x77FFF), 0xFFFFFFFFu);
    // Only the two in-range reads reached the device.
    EXPECT_EQ(registers.accesses().size(), 2u);
    EXPECT_EQ(mgr.ReadReg(0x2098), 0xFFFFu);
    EXPECT_EQ(mgr.WriteReg(0x20B4, 0x1234), 1);
    EXPECT_EQ(mgr.WriteReg(0x2090, 0x1234), 0);        // read-only
    EXPECT_EQ(mgr.PageTableControl(0), mgr.TableBase() | 1);
}

TEST_F(ChipsetManager, ErrorStatus)
{
    ASSERT_EQ(init(), 1);
    EXPECT_EQ(g_cmmgr().ErrorStatus(0x10005), 5);
    EXPECT_EQ(g_cmmgr().ErrorStatus(0), 0);
    g_options.vesa_seq = 0x10;
    EXPECT_EQ(g_cmmgr().ErrorStatus(7), 0);
}

TEST_F(ChipsetManager, DestructorRestoresTheFirmwareTable)
{
    const uint32_t firmware = sim_.gfx().peek_register(0x2020);
    // The firmware left bit 0 set; init replaces the value, and destroy_global_cmmgr must write
    // the firmware's value back.
    ASSERT_EQ(firmware & 1, 1u);
    ASSERT_EQ(init(), 1);
    EXPECT_NE(sim_.gfx().peek_register(0x2020), firmware);
    destroy_global_cmmgr();
    EXPECT_EQ(sim_.gfx().peek_register(0x2020), firmware);
}

class ChipsetManagerOff : public DeviceTest {
protected:
    ChipsetManagerOff() : DeviceTest("graphics.firmware_translation = no\n") {}
};

TEST_F(ChipsetManagerOff, FirstEnableWritesOneFirstAndTheDestructorDisablesAgain)
{
    const sim::register_recorder registers(sim_.gfx());
    const sim::graphics_recorder events(sim_.gfx());
    ASSERT_EQ(init(), 1);
    std::vector<uint32_t> control_values;
    for (const auto& a : registers.accesses())
        if (a.write && a.offset == 0x2020)
            control_values.push_back(a.value);
    // With translation off, the first enable writes 1 on its own before the table base with bit 0
    // set.
    EXPECT_EQ(control_values, (std::vector<uint32_t>{1, g_cmmgr().TableBase() | 1}));
    destroy_global_cmmgr();
    EXPECT_EQ(sim_.gfx().peek_register(0x2020), 0u);
}

class ChipsetManagerOddBlock : public DeviceTest {
protected:
    ChipsetManagerOddBlock() : DeviceTest("dpmi.block_offset = 4\n") {}
};

TEST_F(ChipsetManagerOddBlock, TableStartsAtTheNextPage)
{
    ASSERT_EQ(init(), 1);
    CMMgr& mgr = g_cmmgr();
    // The block starts 4 bytes past a page boundary, so the table moves up 4092 bytes to the next
    // page; its first entry is graphics memory rounded up to 4096 with bit 0 set, so 0x12345 would
    // give 0x13001.
    EXPECT_EQ(mgr.gtt % 4096, 4u);
    EXPECT_EQ(mgr.TableBase(), mgr.gtt + 4092);
    const uint32_t first = (mgr.graphicsMemory + 4095) & ~4095u;
    EXPECT_EQ(dos::peek32(mgr.TableBase()), first | 1);
}

class ChipsetManagerUnknownCode : public DeviceTest {
protected:
    ChipsetManagerUnknownCode() : DeviceTest("graphics.stolen_code = 10\n") {}
};

TEST_F(ChipsetManagerUnknownCode, ProbeFailsWithTwoLines)
{
    EXPECT_EQ(init(), 0);
    EXPECT_EQ(g_cmmgr().initialized, 0u);
    const std::string log = log_text();
    EXPECT_NE(log.find("ERROR: Unable to determine BIOS UMA configuration\r\nERROR: UMA initialization probe failed\r\n"),
              std::string::npos)
        << log;
}

class ChipsetManagerNoStolen : public DeviceTest {
protected:
    ChipsetManagerNoStolen() : DeviceTest("graphics.stolen_code = 0\n") {}
};

TEST_F(ChipsetManagerNoStolen, ZeroReservedMemoryGoesOn)
{
    EXPECT_EQ(init(), 1);
    EXPECT_EQ(g_cmmgr().stolenSize, 0u);
}

TEST_F(ChipsetManager, FailedMappingFailsInit)
{
    sim_.machine().dpmi().fail_call(0x0800, 2);   // the aperture's mapping
    EXPECT_EQ(init(), 0);
    EXPECT_NE(log_text().find("ERROR: Unable to map the graphics aperture"), std::string::npos);
}

} // namespace
