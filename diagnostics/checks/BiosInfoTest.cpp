/*
 * Runs the bios_info check. test_bios_info runs the information subtest and, only when that
 * returns 0, the VESA modes subtest. The modes subtest ends by printing the extended "$VBT" texts
 * when xbios is on. The information subtest gathers every ROM and VBE value before logging any of
 * them, and each subtest returns what end_subtest gives.
 */
#include "diagnostics/framework/Framework.h"
#include "diagnostics/platform/OptionRomReaders.h"
#include "diagnostics/platform/VbeServices.h"
#include "diagnostics/checks/BiosTests.h"
#include "diagnostics/checks/InfoTests.h"

#include <string>

namespace {

// Mode numbers scanned, both ends included: 0x100 through 0x1FE.
constexpr std::uint16_t FIRST_MODE = 0x100;
constexpr std::uint16_t LAST_MODE = 0x1FE;
// Offset in the copied data block where reading of the first description text begins.
constexpr std::size_t VBT_TEXT_START = 33;

const char* yes_no(bool on) { return on ? "Yes" : "No"; }
// An empty buffer prints as "Unknown", for example the zeroed build or date buffer when its reader
// writes nothing.
const char* or_unknown(const char* text) { return text[0] != '\0' ? text : "Unknown"; }

bool listed(const ModeSummary& mode)
{
    // Bytes per pixel are rounded down, so 15 bits counts as 1 and 24 as 3. A mode is listed only
    // at 1 to 4 bytes, at least 640 x 400, and with both attribute bits 0x01 and 0x10 set.
    const int bytes = mode.bitsPerPixel / 8;
    return bytes >= 1 && bytes <= 4 && mode.width >= 640 && mode.height >= 400 && (mode.attributes & 0x01) &&
           (mode.attributes & 0x10);
}

bool line_break(std::uint8_t c) { return c == '\n' || c == '\r'; }

// The next text of the data block from `at`, skipping line breaks before it; empty when
// none is left.
std::string next_text(const std::uint8_t* block, std::size_t size, std::size_t& at)
{
    // `at` is left on the byte that ended the text, so the next call starts from there.
    while (at < size && line_break(block[at]))
        ++at;
    std::string text;
    while (at < size && block[at] != 0 && !line_break(block[at]))
        text += static_cast<char>(block[at++]);
    return text;
}

}  // namespace

int vbios_information_subtest()
{
    begin_subtest("Video BIOS Information Subtest ");
    const std::uint32_t size = rom_image_size();
    char build[5] = {};
    get_rom_build_number(build);
    std::uint8_t checksum = 0;
    // A failed checksum read prints as 0x00.
    if (!rom_checksum(0, &checksum))
        checksum = 0;
    char date[16] = {};
    rom_build_date(date);
    std::uint16_t revision = 0;
    get_vbe_oem_revision(&revision);
    std::uint8_t pm_version = 0, pm_states = 0;
    get_vbe_pm_info(0, &pm_version, &pm_states);

    LogPrint("General Information:\n");
    LogPrint("  Build:\t\t%s\n", or_unknown(build));
    LogPrint("  Date:\t\t\t%s\n", or_unknown(date));
    if (size != 0)
        LogPrint("  Size:\t\t\t%ld\n", static_cast<long>(size));
    else
        LogPrint("  Size:\t\t%s\n", "Unknown");
    LogPrint("  Checksum:\t\t0x%02X\n", unsigned{checksum});
    LogPrint("\nVESA BIOS Extension Information:\n");
    // Each nibble of the revision prints as one digit, so 0x0300 shows as "03.00". The PM version
    // splits the same way into two nibbles, 0x10 giving "1.0".
    LogPrint("  Version:\t\t%1d%1d.%1d%1d\n", revision >> 12, (revision >> 8) & 0xF, (revision >> 4) & 0xF,
             revision & 0xF);
    LogPrint("  PM Version:\t\t%d.%d\n", pm_version >> 4, pm_version & 0xF);
    LogPrint("\n(VBE) Supported Power Management States:\n");
    LogPrint("  Reduced On:\t\t%s\n", yes_no(pm_states & 0x08));
    LogPrint("  Off:\t\t\t%s\n", yes_no(pm_states & 0x04));
    LogPrint("  Suspend:\t\t%s\n", yes_no(pm_states & 0x02));
    LogPrint("  Standby:\t\t%s\n", yes_no(pm_states & 0x01));
    return end_subtest();
}

int vbios_vesa_modes_subtest()
{
    begin_subtest("Video BIOS VESA Modes Subtest ");
    LogPrint("\nVideo BIOS Supported VESA Modes:\n");
    LogPrint("Mode\tWidth\tHeight\tDepth\tFrequencies (Hz)\n");
    LogPrint("--------------------------------------------------\n");
    static const struct {
        unsigned bit;
        const char* text;
    } rates[] = {{1, "56 "}, {2, "60 "}, {3, "70 "}, {5, "75 "}, {6, "85 "}};
    for (std::uint16_t mode = FIRST_MODE; mode <= LAST_MODE; ++mode) {
        ModeSummary summary{};
        // A mode the BIOS gives no summary for, or that listed() rejects, leaves no row.
        if (!get_mode_summary(mode, &summary) || !listed(summary))
            continue;
        LogPrint("0x%X\t%d\t%d\t%dbpp\t", unsigned{mode}, static_cast<int>(summary.width),
                 static_cast<int>(summary.height), int{summary.bitsPerPixel});
        // Bit n of summary.refresh prints the rate named for it. Refresh 0x26 (bits 1, 2 and 5)
        // prints "56 60 75 ", and a bit without a row, such as 4, prints nothing.
        for (const auto& rate : rates)
            if (summary.refresh & (1u << rate.bit))
                LogPrint("%s", rate.text);
        LogPrint("\n");
    }
    // The extended information is part of this subtest's output; its count of missing texts is not
    // used.
    print_extended_bios_info();
    return end_subtest();
}

int print_extended_bios_info()
{
    if (!g_options.xbios)
        return 0;
    LogPrint("%s%s", "\nExtended Video BIOS Information:\n", "--------------------------------\n");
    ScrPrint("%s%s", "\nExtended Video BIOS Information:\n", "--------------------------------\n");
    std::uint8_t block[256] = {};
    // A failed search leaves only the heading in the log and on screen.
    if (!find_vbt_block(block))
        return 1;
    int missing = 0;
    std::size_t at = VBT_TEXT_START;
    for (int i = 0; i < 2; ++i) {
        // Reads within the first VBT_BLOCK_COPY bytes of the block. Each of the two texts is
        // logged and shown, with a placeholder when it is empty.
        const std::string text = next_text(block, VBT_BLOCK_COPY, at);
        const char* shown = text.empty() ? "Data not available" : text.c_str();
        if (text.empty())
            ++missing;
        LogPrint("%s\n", shown);
        ScrPrint("%s\n", shown);
    }
    return missing;
}

std::int32_t test_bios_info(TestEntry*)
{
    begin_subsection("Video BIOS Information (bios_info) ");
    if (vbios_information_subtest() == 0)
        vbios_vesa_modes_subtest();
    return end_subsection();
}
