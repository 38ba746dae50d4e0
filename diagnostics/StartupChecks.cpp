/*
 * Decides whether the program may touch the hardware and readies the CRC file before the run. The
 * six checks run in a fixed order, and every one runs even after another has failed, so one run
 * prints every unmet requirement. A failed chipset check also sets that device's bus and device to
 * the not-found value, so later tests of those globals treat it as absent.
 * integrated_graphics_active reads one byte of the host bridge's configuration space.
 */
#include "diagnostics/StartupChecks.h"

#include "diagnostics/device/CMMgr.h"
#include "diagnostics/framework/OptionFileNames.h"
#include "diagnostics/framework/OptionRecord.h"
#include "diagnostics/framework/Output.h"
#include "diagnostics/platform/ChipsetFamily.h"
#include "diagnostics/platform/DosServices.h"
#include "diagnostics/platform/DpmiServices.h"
#include "diagnostics/platform/PciConfig.h"

#include "base/OutputFile.h"

#include <cstdio>
#include <unistd.h>

namespace {

constexpr std::uint16_t not_found = 0xFFFF;
// The version is compared as one number: 622 stands for 6.22, as the error message says.
constexpr std::uint16_t lowest_dos_version = 622;
constexpr std::uint16_t graphics_control = 0x50;
constexpr std::uint8_t other_adapter_active = 0x02;

} // namespace

int integrated_graphics_active()
{
    // With no host bridge there is no register to read, so the answer is 0, as if another adapter
    // were active.
    if (mchBus == not_found || mchDevice == not_found)
        return 0;
    // If the read does not fill control, 0xFF keeps bit 1 set and the answer is 0.
    std::uint8_t control = 0xFF;
    pci_read_config_byte(mchBus, mchDevice, 0, graphics_control, &control);
    return (control & other_adapter_active) == 0 ? 1 : 0;
}

int check_startup_requirements()
{
    int failures = 0;
    if (g_cmmgr().MchFamily(FAMILY_SUPPORTED) == 0) {
        // The not-found values make mchBus and mchDevice mean "no hub" for
        // integrated_graphics_active and any later check.
        mchBus = not_found;
        mchDevice = not_found;
        ScrPrint("Error: Supported memory controller hub not found!\n\n");
        ++failures;
    }
    if (g_cmmgr().GfxFamily(FAMILY_SUPPORTED) == 0) {
        gfxBus = not_found;
        gfxDevice = not_found;
        ScrPrint("Error: Supported graphics controller not found!\n\n");
        ++failures;
    }
    if (!is_true_dos_mode()) {
        ScrPrint("Error: Not running in true DOS mode!\n\n");
        ++failures;
    }
    if (get_dos_version() < lowest_dos_version) {
        ScrPrint("Error: Incorrect DOS version (must be >= 6.22)!\n\n");
        ++failures;
    }
    if (emm_driver_present() == 1) {
        ScrPrint("Error: Expanded Memory Manager found, unload!\n\n");
        ++failures;
    }
    // A missing host bridge also fails this check, so a machine without a supported hub prints two
    // errors here.
    if (!integrated_graphics_active()) {
        ScrPrint("Error: Not in GFX mode, remove AGP or PCI video card!\n\n");
        ++failures;
    }
    return failures == 0 ? 1 : 0;
}

bool prepare_crc_file()
{
    // Create empties the file; the other modes keep a file that can be read and create an
    // empty one otherwise. Only a regular file is created or emptied: a device or a FIFO of
    // that name is never opened (the CRC checks then find no file).
    if (g_options.crc_file_mode != CRC_FILE_CREATE && ::access(g_file_names.crc, R_OK) == 0)
        return true;
    // Reached in create mode, or when the file cannot be read: Replace opens it empty or creates
    // it.
    const OutputFileOpen opened = OpenOutputFile(g_file_names.crc, OutputFileMode::Replace);
    // Only the file's existence matters here, so the handle is closed at once.
    if (opened.Ok())
        std::fclose(opened.file);
    // Any other failed open still returns true: the run begins, and the CRC checks find no file.
    if (IsNotOwnFile(opened.status)) {
        refuse_run_file(CRC_REFUSED_WARNING, DescribeOutputFileStatus(g_file_names.crc, opened.status, 0));
        return false;
    }
    return true;
}
