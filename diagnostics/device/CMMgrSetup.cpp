// Graphics-memory set-up: the two windows, the memory the firmware reserved, the
// translation table and the system memory that backs the first 12 MB of the aperture.

#include "diagnostics/device/CMMgr.h"

#include "diagnostics/framework/Output.h"
#include "diagnostics/platform/PciConfig.h"
#include "host/dos/Cpu.h"
#include "host/dos/Dpmi.h"
#include "host/dos/Memory.h"

namespace {

constexpr uint32_t PAGE = 4096;
constexpr uint8_t PROBE_OK = 15;
constexpr uint32_t MB = 1024 * 1024;

// Bytes reserved for graphics by host-bridge register 0x50 bits 7:4; codes 0xA-0xF unknown.
constexpr uint32_t stolen_sizes[] = {0, 1 * MB, 4 * MB, 8 * MB, 16 * MB, 32 * MB, 48 * MB, 64 * MB, 128 * MB, 256 * MB};

// Rounds up to a 4096-byte boundary: 0x12345 gives 0x13000, and 0x13000 stays 0x13000. Addresses
// above 0xFFFFF000 wrap to 0.
uint32_t round_up_to_page(uint32_t address)
{
    return (address + PAGE - 1) & ~(PAGE - 1);
}

} // namespace

// Steps run in order, since each uses what the earlier ones set up: register window, aperture,
// ring area, probe, translation table, backing memory. initialized is set to 1 up front and
// cleared on every failure.
int CMMgr::Init(uint16_t bus, uint16_t device)
{
    initialized = 1;
    uint32_t value = 0;
    pci_read_config_dword(bus, device, 0, 0x10, &value);
    const int registers_mapped = mmio.Map(value & 0xFFF80000, REGISTER_WINDOW_BYTES, 1);
    pci_read_config_dword(bus, device, 0, 0x18, &value);
    const int aperture_mapped = aperture.Map(value & 0xF8000000, APERTURE_BACKED_BYTES, 1);
    if (!registers_mapped || !aperture_mapped) {
        // Names the aperture only when the registers did map, so a failed register map is always
        // what gets reported.
        LogPrint("ERROR: Unable to map the graphics %s\n", registers_mapped ? "aperture" : "registers");
        initialized = 0;
        return 0;
    }
    ringArea = ApertureBase() + RING_AREA_OFFSET;
    if (ProbeMemory() != PROBE_OK) {
        LogPrint("ERROR: UMA initialization probe failed\n");
        initialized = 0;
        return 0;
    }
    if (!SetupGtt()) {
        LogPrint("ERROR: GTT setup failed\n");
        initialized = 0;
        return 0;
    }
    if (!MapGraphicsMemory(0)) {
        LogPrint("ERROR: Main Memory initialization failed\n");
        initialized = 0;
        return 0;
    }
    return initialized;
}

uint8_t CMMgr::ProbeMemory()
{
    stolenSize = 0;
    uint16_t control = 0;
    pci_read_config_word(mchBus, mchDevice, 0, 0x50, &control);
    // The code sits in bits 7:4 of host-bridge register 0x50: control 0x0035 gives code 3, which
    // is 8 MB. Codes 10 to 15 lie past the table, so the probe fails and stolenSize stays 0.
    const unsigned code = (control >> 4) & 0xF;
    if (code >= std::size(stolen_sizes)) {
        LogPrint("ERROR: Unable to determine BIOS UMA configuration\n");
        return 0;
    }
    stolenSize = stolen_sizes[code];
    return PROBE_OK;
}

int CMMgr::SetupGtt()
{
    savedPageTableControl = ReadWindow(0x2020);
    uint32_t block = 0;
    // Allocates the table size with its low two bits cleared, plus 0x4000 spare bytes. The lock
    // that follows covers the table size plus one page.
    if (!dos::dpmi_alloc_memory((GttSize() & ~3u) + 0x4000, block)) {
        LogPrint("ERROR: Unable to allocate memory for MM GTT\n");
        return 0;
    }
    gtt = block;
    dos::dpmi_lock_linear_region(gtt, GttSize() + 4096);
    // Bit 0 set with the table address goes through the enable sequence of PageTableControl.
    PageTableControl(TableBase() | 1);
    return 1;
}

int CMMgr::MapGraphicsMemory(uint8_t mode)
{
    // Entries already in the table cover gttEntries pages. Once they reach APERTURE_BACKED_BYTES,
    // nothing more is allocated. The cache write-back comes first on every call.
    const uint32_t mapped = gttEntries * PAGE;
    dos::wbinvd();
    if (mapped >= APERTURE_BACKED_BYTES)
        return 1;
    const uint32_t need = APERTURE_BACKED_BYTES - mapped;
    if (mode != 0 && mode != 1)
        return 0;
    mappedStart = ApertureBase() + mapped;
    uint32_t block = 0;
    // One extra page is allocated, so that rounding the block up to a page boundary still leaves
    // `need` bytes.
    if (!dos::dpmi_alloc_memory(need + PAGE, block)) {
        LogPrint("ERROR: Unable to allocate graphics memory\n");
        return 0;
    }
    graphicsMemory = block;
    uint32_t page = round_up_to_page(graphicsMemory);
    // An entry the table refuses ends the loop, but the call still reports success.
    for (uint32_t i = 0; i < need / PAGE; ++i, page += PAGE)
        if (!AddGttEntry(page))
            break;
    return 1;
}

int CMMgr::AddGttEntry(uint32_t page)
{
    if (gtt == 0 || page == 0 || gttFull)
        return 0;
    // Each entry is the page address with bit 0 set, at TableBase plus four bytes per index. Once
    // the entries cover APERTURE_BACKED_BYTES, gttFull blocks any further entry.
    dos::poke32(TableBase() + 4 * gttEntries, page | 1);
    ++gttEntries;
    if (gttEntries * PAGE >= APERTURE_BACKED_BYTES)
        gttFull = 1;
    return 1;
}

// Addresses below the point where the allocated system memory begins in the aperture count as
// local.
int CMMgr::IsLocalMemory(uint32_t address) const
{
    return address < mappedStart ? 1 : 0;
}
