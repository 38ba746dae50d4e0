/*
 * Checks the video BIOS image in one subtest. It reports its signature word as one test point.
 * Only if that report says go on does it compare the two bytes rom_checksum gives for arguments 0
 * and 1, reporting them as expected and calculated and logging both.
 */
#include "diagnostics/framework/Framework.h"
#include "diagnostics/platform/OptionRomReaders.h"
#include "diagnostics/checks/BiosTests.h"
#include "diagnostics/checks/InfoTests.h"
#include "host/dos/Memory.h"

int vbios_crc_subtest()
{
    begin_subtest("Video BIOS CRC Subtest ");
    // 0xAA55 is the standard option ROM signature, bytes 0x55 then 0xAA in memory; width 2 reports
    // it as a word.
    const std::uint16_t signature = dos::peek16(VIDEO_ROM_ADDRESS);
    const TestPoint signature_point{signature == 0xAA55 ? 1 : 0, 0xAA55, signature, 2, "Video BIOS signature test.",
                                    "", 1};
    // When the signature report says stop, the checksum points are not reported at all.
    if (report_test_point(signature_point)) {
        std::uint8_t stored = 0, calculated = 0;
        // If the first read fails, the second is never attempted, and the missing-image point is
        // reported instead.
        const bool read = rom_checksum(0, &stored) && rom_checksum(1, &calculated);
        if (!read) {
            // Without a valid image there are no checksums to compare.
            const TestPoint missing{0, 0, 0, 1, "Video BIOS checksum (expected vs calculated).",
                                    "No valid video BIOS image", 1};
            report_test_point(missing);
        } else {
            const bool match = stored == calculated;
            const TestPoint checksum_point{match ? 1 : 0, stored, calculated, 1,
                                           "Video BIOS checksum (expected vs calculated).", "", 1};
            report_test_point(checksum_point);
            // Logged whether or not the points matched, so the log holds both bytes of a failing
            // image.
            LogPrint("Video BIOS checksums %smatch\n", match ? "" : "do not ");
            LogPrint("Calculated checksum is        0x%02X\n", unsigned{calculated});
            LogPrint("Video BIOS stored checksum is 0x%02X\n", unsigned{stored});
        }
    }
    return end_subtest();
}

std::int32_t test_bios_crc(TestEntry*)
{
    begin_subsection("Video BIOS Tests (bios_crc) ");
    vbios_crc_subtest();
    // test_bios_crc ignores end_subtest's result and returns end_subsection's.
    return end_subsection();
}
