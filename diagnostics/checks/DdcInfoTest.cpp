/*
 * Runs the display data channel subtest. The DDC capability call is reported as a test point and
 * must pass. EDID is then read into a zeroed buffer and decoded only when the display state shows
 * a CRT and the capability bits report DDC1 or DDC2. A flat panel bit in the state adds the panel
 * section, and test_ddc_info wraps it all in a subsection.
 */
#include "diagnostics/framework/Framework.h"
#include "diagnostics/platform/VbeServices.h"
#include "diagnostics/checks/DdcInfo.h"
#include "diagnostics/checks/EdidDecoder.h"
#include "diagnostics/checks/InfoTests.h"

#include <memory>
#include <new>

namespace {

constexpr int DDC_TRIES = 3;
constexpr std::uint16_t DEVICE_CRT = 0x01;
constexpr std::uint16_t DEVICE_LFP = 0x08;

bool ddc_service_works(std::uint8_t* transfer_time, std::uint8_t* levels)
{
    // All three calls must succeed, and the values from the last call are the ones kept.
    for (int i = 0; i < DDC_TRIES; ++i)
        if (!get_ddc_capabilities(0, transfer_time, levels))
            return false;
    return true;
}

bool read_block(std::uint16_t block, std::uint8_t* out)
{
    // As with the capability call, the block is read three times and the buffer holds the last
    // read.
    for (int i = 0; i < DDC_TRIES; ++i)
        if (!read_edid_block(0, block, out))
            return false;
    return true;
}

// Reads block 0 into the zeroed buffer and, for an EDID 2.0 structure, block 1 behind it;
// returns how many bytes were read.
std::size_t read_edid(std::uint8_t* buffer)
{
    if (!read_block(0, buffer))
        return 0;
    // If block 1 fails, only block 0 is handed on.
    if ((buffer[0] >> 4) == 2 && read_block(1, buffer + EDID_BLOCK_SIZE))
        return EDID_BUFFER_SIZE;
    return EDID_BLOCK_SIZE;
}

void log_ddc_levels(std::uint8_t levels, std::uint8_t transfer_time)
{
    LogPrint("DDC1 is %s%s.\n", (levels & 0x01) ? "" : "not ", "supported");
    // The prefix and the digit form the address, so bits 0x02, 0x08 and 0x10 give A0, A2 and A6.
    LogPrint("DDC2 is %s%s%s0.\n", (levels & 0x02) ? "" : "not ", "supported", " at I2C address A");
    LogPrint("DDC2 is %s%s%s2.\n", (levels & 0x08) ? "" : "not ", "supported", " at I2C address A");
    LogPrint("DDC2 is %s%s%s6.\n", (levels & 0x10) ? "" : "not ", "supported", " at I2C address A");
    LogPrint("Multiple video ports are %s%s.\n", (levels & 0x80) ? "" : "not ", "supported");
    LogPrint("Screen is %sblanked during reading of EDID table.\n", (levels & 0x04) ? "" : "not ");
    LogPrint("Estimated time to transfer one 128 byte EDID block: %d second(s)\n\n", int{transfer_time});
}

}  // namespace

int ddc_information_subtest()
{
    begin_subtest("Display Data Channel Information Subtest ");
    std::uint8_t transfer_time = 0, levels = 0;
    const bool working = ddc_service_works(&transfer_time, &levels);
    const TestPoint service{working ? 1 : 0, 1, working ? 1u : 0u, 4, "Video BIOS get DDC Capability.", "", 1};
    if (!report_test_point(service))
        return end_subtest();

    std::uint16_t state = 0;
    // Its result is not checked. A failed call leaves state 0, which skips both the EDID decode
    // and the panel section.
    get_display_device_state(&state);
    std::unique_ptr<std::uint8_t[]> edid(new (std::nothrow) std::uint8_t[EDID_BUFFER_SIZE]());
    if (!edid)
        program_abort("PROGRAM ABORT - DDC_Info - Unable to allocate memory\n");
    const std::size_t read = read_edid(edid.get());
    if (read != 0 && (state & DEVICE_CRT) && (levels & 0x03)) {
        log_ddc_levels(levels, transfer_time);
        const int result = decode_edid(std::span<const std::uint8_t>(edid.get(), read));
        // The point passes only when decode_edid returns 0. A result of 1 or 2 is logged with the
        // meanings given in the point's text.
        const TestPoint block{result == 0 ? 1 : 0, 0, static_cast<std::uint32_t>(result), 1,
                              "Invalid EDID version or bad checksum", "1 = non-supported version, 2 = bad checksum",
                              1};
        report_test_point(block);
    } else {
        LogPrint("DDC information not available.\n");
        LogPrint("CRT display does not support DDC, or is not connected.\n");
    }
    // The buffer is freed before the panel section runs.
    edid.reset();

    if (state & DEVICE_LFP)
        print_flat_panel_info();
    return end_subtest();
}

std::int32_t test_ddc_info(TestEntry*)
{
    begin_subsection("Display Data Channel Information (ddc_info) ");
    ddc_information_subtest();
    return end_subsection();
}
