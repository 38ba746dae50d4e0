#pragma once
// The chipset and graphics-memory manager: the program's one view of the host bridge and
// the integrated graphics device. It identifies both by their device identifiers, maps the
// graphics register window and the aperture, learns how much memory the firmware reserved
// for graphics, builds a translation table in system memory and backs the first 12 MB of
// the aperture with system memory. One global instance (g_cmmgr) lives from the moment the
// program builds it, once its machine is installed, until the program's statics are
// destroyed.
//
// Both windows are reached through the linear addresses their mappings returned; a
// graphics address given to the engine is an offset into the aperture (GraphicsAddress).
//
// Files: CMMgr.cpp (construction, destruction, the global), CMMgrFamilies.cpp (family
// detection), CMMgrSetup.cpp (Init, memory probe, table set-up, backing),
// CMMgrRegisters.cpp (register access, page-table control, flush, error status).

#include "diagnostics/platform/PhysWindow.h"

#include <cstdint>

constexpr uint32_t FAMILY_DUNMERE = 0x80000;
constexpr uint32_t APERTURE_BACKED_BYTES = 0xC00000;   // 12 MB
constexpr uint32_t REGISTER_WINDOW_BYTES = 0x80000;    // 512 KB
constexpr uint32_t RING_AREA_OFFSET = 0xA00000;        // 10 MB into the aperture

// Where the host bridge and the graphics device were found (written only on a match).
extern uint16_t mchBus;
extern uint16_t mchDevice;
extern uint16_t gfxBus;
extern uint16_t gfxDevice;

class CMMgr {
public:
    CMMgr();
    CMMgr(uint16_t bus, uint16_t device);
    ~CMMgr();
    CMMgr(const CMMgr&) = delete;
    CMMgr& operator=(const CMMgr&) = delete;

    void DetectFamilies();
    uint32_t MchFamily(uint32_t code);
    uint32_t GfxFamily(uint32_t code);

    int Init(uint16_t bus, uint16_t device);
    uint8_t ProbeMemory();
    int SetupGtt();
    static uint32_t GttSize() { return 0x80000; }
    uint32_t PageTableControl(uint32_t value);
    int FlushEngine();
    int MapGraphicsMemory(uint8_t mode);
    int AddGttEntry(uint32_t page);
    int IsLocalMemory(uint32_t address) const;
    uint16_t ErrorStatus(uint32_t value);
    uint32_t ReadReg(uint32_t offset);
    int WriteReg(uint32_t offset, uint32_t value);
    uint32_t GttBase();

    // Linear address of the register window (0 when it is not mapped).
    uint32_t RegisterBase() const { return mmio.linearAddress; }
    // Linear address of the aperture (0 when it is not mapped).
    uint32_t ApertureBase() const { return aperture.linearAddress; }
    // The graphics address of a CPU address inside the aperture.
    uint32_t GraphicsAddress(uint32_t cpu_address) const { return cpu_address - aperture.linearAddress; }
    // First byte of the translation table (the table block rounded up to 4 KB), 0 if none.
    uint32_t TableBase() const;

    uint32_t gtt = 0;
    uint32_t savedPageTableControl = 0;
    uint32_t graphicsMemory = 0;
    uint32_t mappedStart = 255;
    uint32_t ringArea = 0;
    uint32_t stolenSize = 0;
    uint32_t gttEntries = 0;
    uint32_t gttFull = 0;
    uint32_t initialized = 0;
    PhysWindow mmio;
    PhysWindow aperture;
    uint32_t mchFamily = 0;
    uint32_t gfxFamily = 0;

private:
    // The page-table control sequence; without flush_engine the engine is not flushed
    // before the writes.
    void WritePageTableControl(uint32_t value, bool flush_engine = true);
    void WriteWindow(uint32_t offset, uint32_t value);
    uint32_t ReadWindow(uint32_t offset);
};

// The global manager. init_global_cmmgr builds it (main calls it once the machine's backend
// is installed); g_cmmgr builds it on first use when that has not happened yet.
void init_global_cmmgr();
CMMgr& g_cmmgr();
// For tests: destroys the global (its destructor restores the hardware) and builds a new
// one on the next use.
void destroy_global_cmmgr();
void reset_global_cmmgr();
