/*
 * Builds the state every command ring shares. The constructor looks up the graphics device by
 * vendor and device ID and aborts the program when it is absent. It maps the device's register BAR
 * into window, yet takes the base for register access from the chipset manager. It then ORs the
 * engines option into the parser mode register, and opens a capture file when gpce asks for one
 * and the disk has room. The destructor writes the parser mode back without the engine bits,
 * closes any capture and unmaps the window.
 */
#include "diagnostics/device/EngineBase.h"

#include "diagnostics/device/CMMgr.h"
#include "diagnostics/device/CaptureFile.h"
#include "diagnostics/device/RingErrorBits.h"
#include "diagnostics/framework/OptionRecord.h"
#include "diagnostics/framework/ProgramAbort.h"
#include "diagnostics/platform/DosServices.h"
#include "diagnostics/platform/PciConfig.h"
#include "host/dos/Memory.h"

namespace {

constexpr uint16_t GRAPHICS_DEVICE_ID = 0x4102;
constexpr uint16_t VENDOR_ID = 0x8086;
constexpr uint32_t REGISTER_WINDOW_SIZE = 0x80000;
constexpr uint32_t PARSER_MODE = 0x20C0;
constexpr uint32_t PARSER_MODE_ALL_ENGINES = 0xF0000;
constexpr uint32_t CAPTURE_MIN_FREE_BYTES = 102400;

} // namespace

EngineBase::EngineBase()
{
    // The no-device bit is set before the search and cleared only when it succeeds, so a failed
    // search aborts.
    error |= RB_ERR_NO_DEVICE;
    bus = 0xFFFF;
    device = 0xFFFF;
    if (pci_find_device(GRAPHICS_DEVICE_ID, VENDOR_ID, &bus, &device))
        error &= ~RB_ERR_NO_DEVICE;
    if (error != 0)
        abort_program("\n\nRB failed initialization.  GMCH not found!\n\n");

    uint32_t base = 0;
    pci_read_config_dword(bus, device, 0, 0x10, &base);
    window.Map(base & 0xFFF00000, REGISTER_WINDOW_SIZE, 1);
    regBase = g_cmmgr().RegisterBase();

    if (g_options.engines != 0)
        WriteRegister(PARSER_MODE, PARSER_MODE_ALL_ENGINES | g_options.engines);
    if (g_options.gpce != 0) {
        // Capture is dropped, with gpce set back to 0, when under 102400 bytes are free or no file
        // opens.
        if (free_disk_space() < CAPTURE_MIN_FREE_BYTES || !OpenCapture()) {
            g_options.gpce = 0;
            capture = nullptr;
        }
    }
}

EngineBase::~EngineBase()
{
    WriteRegister(PARSER_MODE, PARSER_MODE_ALL_ENGINES);
    if (capture != nullptr)
        std::fclose(capture);
    window.Unmap();
}

int EngineBase::OpenCapture()
{
    // Only 1 (bin) and 2 (kwt) are capture modes. Any other value turns the option off.
    if (g_options.gpce != 1 && g_options.gpce != 2) {
        g_options.gpce = 0;
        return 0;
    }
    capture = open_capture_file(g_options.gpce);
    if (capture == nullptr) {
        g_options.gpce = 0;
        return 0;
    }
    return 1;
}

uint32_t EngineBase::ReadRegister(uint32_t offset) const
{
    // With no register base, reads give 0xFFFFFFFF, where the chipset manager's reads give 0.
    return regBase ? dos::peek32(regBase + offset) : 0xFFFFFFFF;
}

void EngineBase::WriteRegister(uint32_t offset, uint32_t value) const
{
    if (regBase)
        dos::poke32(regBase + offset, value);
}
