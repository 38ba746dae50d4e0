// Register access of the chipset manager: the range-checked reads and writes the tests use,
// the page-table control sequence, the engine flush and the error status.

#include "diagnostics/device/CMMgr.h"

#include "diagnostics/device/RingBuf.h"
#include "diagnostics/framework/OptionRecord.h"
#include "diagnostics/platform/PciConfig.h"
#include "host/dos/Memory.h"

namespace {

// Offsets into the chipset manager's register window. FIRST and LAST bound what ReadReg and
// WriteReg may touch, RENDER_FLUSH is the one dword FlushEngine emits, and VESA_SEQ_IGNORE_ERRORS
// is a bit of the vesa_seq option.
constexpr uint32_t PAGE_TABLE_CONTROL = 0x2020;
constexpr uint32_t TABLE_UPDATE = 0x2174;
constexpr uint32_t ERROR_STATUS = 0x20B8;
constexpr uint32_t FIRST_TEST_REGISTER = 0x1000;
constexpr uint32_t LAST_TEST_REGISTER = 0x77FFF;
constexpr uint32_t RENDER_FLUSH = 0x0200000A;
constexpr uint32_t VESA_SEQ_IGNORE_ERRORS = 0x10;

bool in_test_range(uint32_t offset)
{
    return offset >= FIRST_TEST_REGISTER && offset <= LAST_TEST_REGISTER;
}

} // namespace

// Reads a dword at the register base plus `offset` with no range check. When no register window is
// mapped (base 0), it gives 0 and touches no memory.
uint32_t CMMgr::ReadWindow(uint32_t offset)
{
    return RegisterBase() ? dos::peek32(RegisterBase() + offset) : 0;
}

void CMMgr::WriteWindow(uint32_t offset, uint32_t value)
{
    if (RegisterBase())
        dos::poke32(RegisterBase() + offset, value);
}

uint32_t CMMgr::ReadReg(uint32_t offset)
{
    return in_test_range(offset) ? ReadWindow(offset) : 0;
}

// Outside 0x1000..0x77FFF nothing is written. Inside, the value is read back, and the result is 1
// only if the read gives the same value, so a bit that does not hold what was written makes a
// completed write report 0.
int CMMgr::WriteReg(uint32_t offset, uint32_t value)
{
    if (!in_test_range(offset))
        return 0;
    WriteWindow(offset, value);
    return ReadWindow(offset) == value ? 1 : 0;
}

uint32_t CMMgr::PageTableControl(uint32_t value)
{
    // A value of 0 only queries the register. Any other value runs the full write sequence first.
    // Either way the current contents are read back.
    if (value != 0)
        WritePageTableControl(value);
    return ReadWindow(PAGE_TABLE_CONTROL);
}

void CMMgr::WritePageTableControl(uint32_t value, bool flush_engine)
{
    // If bit 0 of the control register is clear, 1 is written to it first. Each write to
    // PAGE_TABLE_CONTROL sits between two writes of 1 to TABLE_UPDATE, with an optional engine
    // flush before the sequence.
    if ((ReadWindow(PAGE_TABLE_CONTROL) & 1) == 0) {
        if (flush_engine)
            FlushEngine();
        WriteWindow(TABLE_UPDATE, 1);
        WriteWindow(PAGE_TABLE_CONTROL, 1);
        WriteWindow(TABLE_UPDATE, 1);
    }
    if (flush_engine)
        FlushEngine();
    WriteWindow(TABLE_UPDATE, 1);
    WriteWindow(PAGE_TABLE_CONTROL, value);
    WriteWindow(TABLE_UPDATE, 1);
}

int CMMgr::FlushEngine()
{
    RingBuf ring(0);
    ring.Emit(RENDER_FLUSH);
    TestPoint point{};
    point.description = "Render engine flush";
    point.poll_interval = 1;
    return ring.Execute(point);
}

uint16_t CMMgr::ErrorStatus(uint32_t value)
{
    // This option bit turns off error reporting entirely, even when the caller passes a status.
    if (g_options.vesa_seq & VESA_SEQ_IGNORE_ERRORS)
        return 0;
    // A nonzero low half of the argument is taken as the status in place of the register. For
    // example, 0x00010002 gives 0x0002, while 0x00010000 reads the register.
    if (value & 0xFFFF)
        return static_cast<uint16_t>(value);
    return RegisterBase() ? dos::peek16(RegisterBase() + ERROR_STATUS) : 0;
}

uint32_t CMMgr::GttBase()
{
    uint32_t value = 0;
    // Family 0x80000 reads the graphics device's config offset 0x1C. Families 0x2000, 0x20000 and
    // 0x40000 read bus 0, device 0, offset 0xA8. Keeping bits 31:20 turns 0x3F812345 into
    // 0x3F800000.
    if (gfxFamily == 0x80000)
        pci_read_config_dword(gfxBus, gfxDevice, 0, 0x1C, &value);
    else if (gfxFamily == 0x2000 || gfxFamily == 0x20000 || gfxFamily == 0x40000)
        pci_read_config_dword(0, 0, 0, 0xA8, &value);
    else
        return 0;
    return value & 0xFFF00000;
}
