/*
 * Writes the VESA mode table to the log: a header with a dashed underline, then one row per mode
 * with a result flag, an error-status flag, the resolution as X×Y×depth and the mode's fields.
 * Unsupported modes get a shorter row marked F and N/A.
 */
#include "diagnostics/checks/VesaTests.h"

#include "diagnostics/framework/Output.h"

#include <cstdio>

namespace {

constexpr const char HEADER_FORMAT[] = "  %-6s%-2s%-2s%-13s%-5s%-5s%-5s%-3s%-5s%-29s\n";

void format_resolution(const VesaModeInfo& info, char (&out)[32])
{
    std::snprintf(out, sizeof out, "%dx%dx%d", info.x_resolution, info.y_resolution, info.bits_per_pixel);
}

} // namespace

void log_vesa_table_header()
{
    LogPrint(HEADER_FORMAT, "Mode", "P", "E", "Resolution", "B/L", "Gran", "WnSz", "MM", "XYCh", "Description");
    LogPrint(HEADER_FORMAT, "-----", "-", "-", "------------", "----", "----", "----", "--", "----",
             "-----------------------------");
}

void log_vesa_unsupported_row(std::uint16_t mode, const VesaModeInfo& info)
{
    char resolution[32];
    format_resolution(info, resolution);
    LogPrint("  0x%-5X%-14s%-5s%-5s%s\n", mode, resolution, " F   ", "N/A ", "Mode not supported by hardware");
}

VesaRowFlags vesa_row_flags(bool passed, int code, std::uint16_t error_status)
{
    VesaRowFlags flags{};
    // Passed gives "P", aborted gives "-" and any other result gives "F".
    flags.result = passed ? "P" : code == VESA_ABORTED ? "-" : "F";
    // Any nonzero error status marks the row "F".
    flags.error_status = error_status != 0 ? "F" : "P";
    return flags;
}

void log_vesa_mode_row(std::uint16_t mode, const VesaRowFlags& flags, const VesaModeInfo& info, int code,
                       const char* description)
{
    char resolution[32];
    format_resolution(info, resolution);
    // On an abort, every numeric field after the resolution is logged as 0.
    const bool aborted = code == VESA_ABORTED;
    LogPrint("  0x%-4X%-2s%-2s%-13s%-5d%-2dKB %-2dKB %-3d%dx%-3d%-29s\n", mode, flags.result, flags.error_status,
             resolution, aborted ? 0 : info.linear_bytes_per_line, aborted ? 0 : info.win_granularity,
             aborted ? 0 : info.win_size, aborted ? 0 : info.memory_model, aborted ? 0 : info.x_char_size,
             aborted ? 0 : info.y_char_size, description ? description : "");
}
