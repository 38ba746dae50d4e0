/*
 * Checks the hardware CRC reference table, the lookup that finds an entry by key, and hcrc_check,
 * which reads a pipe's four CRC channels and compares them with the entry. The lookup tests use
 * either the built-in table or small hand-built tables passed to hcrc_lookup_in. In those tables,
 * header word 9 gives the first entry's word index and words 10 and 11 hold the override words.
 * The check tests run on the RenderTest simulated machine: start() comes first, force_crc fixes
 * what each pipe reports, a register recorder is built just before the check, and open_log
 * precedes the check so log_text shows its rows.
 */
#include "RenderFixture.h"

#include "diagnostics/device/ScreenEnable.h"
#include "diagnostics/platform/VideoBios.h"
#include "diagnostics/checks/HardwareCrc.h"
#include "diagnostics/checks/HardwareCrcTable.h"
#include "diagnostics/checks/HcrcKey.h"
#include "host/sim/tests/GraphicsRecorder.h"
#include "host/sim/tests/RegisterRecorder.h"
#include "testsupport/CaseName.h"

#include <array>
#include <cstdio>

namespace {

// The first entry: mode 0x111, hardware cursor index 0, on the CRT.
constexpr std::uint32_t FIRST_KEY = 0x100011;
// The entry's four reference values, one per CRC channel; each fits in 23 bits, as every value
// word in the table must.
constexpr std::array<std::uint32_t, 4> FIRST_VALUES = {0x3C4728, 0x48481E, 0x341684, 0x45F95E};

class HardwareCrc : public RenderTest {
protected:
    // True when any recorded access is a write to the register at offset, whatever value was
    // written.
    static bool wrote_register(const sim::register_recorder& registers, std::uint32_t offset)
    {
        for (const auto& access : registers.accesses())
            if (access.write && access.offset == offset)
                return true;
        return false;
    }
};

TEST(HardwareCrcTable, HeaderAndSixtyEntriesInKeyOrder)
{
    const auto table = hcrc_table();
    // One header, then 60 entries: 3 modes times 4 devices times 5 variants, each entry a key word
    // followed by four values.
    ASSERT_EQ(table.size(), HCRC_HEADER_WORDS + HCRC_ENTRIES * HCRC_ENTRY_WORDS);
    EXPECT_EQ(table[HCRC_FIRST_ENTRY_WORD], 15u);
    EXPECT_EQ(table[HCRC_FAIL_OVERRIDE_WORD], 0x000F0000u);
    EXPECT_EQ(table[HCRC_CHECK_OVERRIDE_WORD], 0x000F0000u);
    std::size_t at = HCRC_HEADER_WORDS;
    // The loop nesting fixes the required order: mode outermost, then device, then the five
    // variants, so the first entry is mode 0x11, device 1, variant 0.
    for (std::uint32_t mode : {0x11u, 0x14u, 0x17u})
        for (std::uint32_t device : {1u, 2u, 4u, 8u})
            for (std::uint32_t kind_index : {0x00000u, 0x10000u, 0x20000u, 0x00100u, 0x00200u}) {
                // Key word layout: 0x0E in the top byte, the device from bit 20, then the variant
                // bits and the mode's low byte; device 2, variant 0x10000 and mode 0x14 give
                // 0x0E210014.
                EXPECT_EQ(table[at], 0x0E000000u | device << 20 | kind_index | mode) << "word " << at;
                // Only the low 23 bits of a value word may be set.
                for (std::size_t n = 1; n < HCRC_ENTRY_WORDS; ++n)
                    EXPECT_EQ(table[at + n] & ~0x7FFFFFu, 0u) << "word " << at + n;
                at += HCRC_ENTRY_WORDS;
            }
    // Words 16 to 19 follow the first key word at 15 and hold its reference values.
    EXPECT_EQ((std::vector<std::uint32_t>(table.begin() + 16, table.begin() + 20)),
              (std::vector<std::uint32_t>(FIRST_VALUES.begin(), FIRST_VALUES.end())));
}

TEST(HardwareCrcLookup, FindsTheEntryOrClearsTheWords)
{
    std::uint32_t out[5] = {1, 2, 3, 4, 5};
    // 0 means found; the key word read back carries the 0x0E top byte that the lookup key lacks.
    EXPECT_EQ(hcrc_lookup(FIRST_KEY, out), 0);
    EXPECT_EQ(out[0], 0x0E100011u);
    EXPECT_EQ(out[1], FIRST_VALUES[0]);
    EXPECT_EQ(out[4], FIRST_VALUES[3]);

    // Device 9 (CRT and flat panel) and 5 (CRT and external panel) use the panel's entry.
    EXPECT_EQ(hcrc_lookup(0x900117, out), 0);
    // Device 9 gives the entry for device 8, and below, device 5 gives device 4; the variant and
    // mode bits stay as they are.
    EXPECT_EQ(out[0], 0x0E800117u);
    EXPECT_EQ(hcrc_lookup(0x520014, out), 0);
    EXPECT_EQ(out[0], 0x0E420014u);

    // None of these keys has an entry: mode 0x18, variant 0x30000, device 3, or no key at all.
    for (std::uint32_t missing : {0x100018u, 0x130011u, 0x300011u, 0u}) {
        out[0] = 7;
        EXPECT_EQ(hcrc_lookup(missing, out), 1) << std::hex << missing;
        // A miss returns 1 and zeroes all five output words, including the 7 placed there.
        EXPECT_EQ(out[0] | out[1] | out[2] | out[3] | out[4], 0u);
    }
}

// One hand-built table case for the two header override words.
struct override_case {
    std::uint32_t entry_key;    // the entry's first word in the table
    std::uint32_t check_word;   // header word 11
    std::uint32_t fail_word;    // header word 10
    int found;
    std::uint32_t first_word;   // after the overrides (0 when not found)
};

class HardwareCrcOverrides : public ::testing::TestWithParam<override_case> {};

TEST_P(HardwareCrcOverrides, HeaderWordsChangeTheEntryNibbles)
{
    const override_case& c = GetParam();
    // A header of 15 zero words; word 9 points the first entry at word 15, directly after it.
    std::vector<std::uint32_t> table(15, 0);
    table[9] = 15;
    table[10] = c.fail_word;
    table[11] = c.check_word;
    // The first entry (device 2) never matches key 0x100011, so the lookup must step past it to
    // the second entry, whose key word comes from the case and whose values are 5 to 8.
    for (std::uint32_t word : {0x0E200011u, 0x11u, 0x22u, 0x33u, 0x44u, c.entry_key, 5u, 6u, 7u, 8u})
        table.push_back(word);
    std::uint32_t out[5];
    // Matching ignores the key word's top byte, as the 0x00100011 case shows, but that byte is
    // rewritten. Each of its nibbles, the low one for checked channels (bit 27 is channel 0, bit
    // 24 is channel 3) and the high one for forced failures, becomes the entry nibble ORed with
    // its override word's low nibble, then ANDed with the override's bits 16 to 19.
    EXPECT_EQ(hcrc_lookup_in(table, 0x100011, out), c.found);
    EXPECT_EQ(out[0], c.first_word);
    // out[1] is the second entry's first value on a hit and zero on a miss.
    EXPECT_EQ(out[1], c.found == 0 ? 5u : 0u);
}

// Worked case "channel 0 forced too": the entry's fail nibble 2 ORed with 8 is 0xA, and ANDed with
// 0xF it stays 0xA, giving 0xAE100011. An empty check nibble makes the entry count as missing.
INSTANTIATE_TEST_SUITE_P(
    Formula, HardwareCrcOverrides,
    ::testing::Values(override_case{0x0E100011, 0x000F0000, 0x000F0000, 0, 0x0E100011},    // defaults
                      override_case{0x0E100011, 0x000F0001, 0x000F0000, 0, 0x0F100011},    // channel 3 added
                      override_case{0x0E100011, 0x00080000, 0x000F0000, 0, 0x08100011},    // channel 0 kept only
                      override_case{0x0E100011, 0x00000000, 0x000F0000, 1, 0x00000000},    // no channel: not found
                      override_case{0x00100011, 0x000F0000, 0x000F0000, 1, 0x00000000},    // entry checks none
                      override_case{0x0E100011, 0x000F0000, 0x000F0004, 0, 0x4E100011},    // channel 1 forced
                      override_case{0x2E100011, 0x000F0000, 0x000F0008, 0, 0xAE100011},    // channel 0 forced too
                      override_case{0x2E100011, 0x000F0000, 0x00000008, 0, 0x0E100011},    // forced nibble cleared
                      override_case{0x6E100011, 0x000F0000, 0x00020000, 0, 0x2E100011}),   // channel 2 kept only
    [](const auto& info) {
        // Builds a unique case name from the three inputs as fixed-width hex.
        return "Entry0x" + case_name::hex(info.param.entry_key, 8) + "_Check0x" + case_name::hex(info.param.check_word, 8) +
               "_Fail0x" + case_name::hex(info.param.fail_word, 8);
    });

TEST(HardwareCrcLookup, MalformedTableFindsNothing)
{
    std::uint32_t out[5];
    std::vector<std::uint32_t> table(15, 0);
    table[9] = 1000;   // entries beyond the table's end
    // A first-entry index past the end, or a span shorter than the header, must give a miss.
    EXPECT_EQ(hcrc_lookup_in(table, FIRST_KEY, out), 1);
    EXPECT_EQ(hcrc_lookup_in(std::span<const std::uint32_t>(table.data(), 5), FIRST_KEY, out), 1);
    table[9] = 15;
    for (std::uint32_t word : {0x0E100011u, 1u, 2u})   // a cut entry
        table.push_back(word);
    // An entry with fewer than its five words is not matched, even though its key fits.
    EXPECT_EQ(hcrc_lookup_in(table, FIRST_KEY, out), 1);
}

TEST_F(HardwareCrc, MatchingChannelsPassAndChannelThreeIsNotChecked)
{
    start();
    open_log();
    // Pipe 0 reports the first entry's values for channels 0 to 2; channel 3 differs but is
    // outside the entry's checked nibble 0xE.
    gfx().force_crc(0, std::array<std::uint32_t, 4>{FIRST_VALUES[0], FIRST_VALUES[1], FIRST_VALUES[2], 0x123});
    const sim::register_recorder registers(gfx());
    EXPECT_EQ(hcrc_check(hcrc_key(0x111, 0, 0)), HCRC_PASSED);
    // The check writes register 0x60050 on pipe A and leaves it at zero when done.
    EXPECT_TRUE(wrote_register(registers, 0x60050));
    EXPECT_EQ(gfx().peek_register(0x60050), 0u);   // disarmed again
    EXPECT_FALSE(contains(log_text(), "failed"));
}

TEST_F(HardwareCrc, ChannelOneDifferingFailsWithTheRowOfValuesRead)
{
    start();
    open_log();
    gfx().force_crc(0, std::array<std::uint32_t, 4>{FIRST_VALUES[0], 0x48481F, FIRST_VALUES[2], FIRST_VALUES[3]});
    // The result sets bit 0x80 >> channel for each differing checked channel, so channel 1 gives
    // 0x0040.
    EXPECT_EQ(hcrc_check(FIRST_KEY), 0x0040);
    const std::string log = log_text();
    EXPECT_TRUE(contains(log, "\n     -- Mode 0x111 failed ( 0040 ) -----------------------------------------\n"))
        << log;
    // The row repeats the entry key word and lists the four values actually read in lower-case
    // hex, tagged with cursor index, pipe and device.
    EXPECT_TRUE(contains(log, "    0x0E100011, 0x003c4728, 0x0048481f, 0x00341684, 0x0045f95e, // HWC 0 A CRT\n"))
        << log;
    EXPECT_TRUE(contains(log, "     -----------------------------------------------------------------------\n\n"));
}

TEST_F(HardwareCrc, AllCheckedChannelsDifferingSetTheirBits)
{
    start();
    open_log();
    gfx().force_crc(0, std::array<std::uint32_t, 4>{1, 2, 3, 4});
    // Channels 0, 1 and 2 differ: 0x80 | 0x40 | 0x20 = 0x00E0, and channel 3 adds nothing.
    EXPECT_EQ(hcrc_check(FIRST_KEY), 0x00E0);
}

TEST_F(HardwareCrc, UnforcedFrameIsCheckedWithTheSimulatorsCrcOfThePicture)
{
    start();
    ASSERT_EQ(set_display_mode(0x111), 1);
    // Eight rows of 1280 bytes (640 pixels at 2 bytes) from row 100 onward, so the picture no
    // longer matches the reference.
    std::vector<std::uint8_t> stripe(1280 * 8, 0x5A);
    ASSERT_TRUE(gfx().write_aperture_block(1280 * 100, stripe));
    // Without force_crc the check reads the CRC the simulator computes from the scanned-out
    // picture, so these are the values the failed row must show.
    const auto expected = sim::graphics_device::picture_crc(gfx().scan_out(0));
    open_log();
    // Only the channel bits are tested, since which channels differ depends on the picture.
    EXPECT_NE(hcrc_check(FIRST_KEY) & 0x00F0, 0);
    char row[96];
    std::snprintf(row, sizeof row, "    0x0E100011, 0x%8.8x, 0x%8.8x, 0x%8.8x, 0x%8.8x, // HWC 0 A CRT\n", expected[0],
                  expected[1], expected[2], expected[3]);
    EXPECT_TRUE(contains(log_text(), row)) << log_text();
}

TEST_F(HardwareCrc, CrtWithFlatPanelIsCheckedAgainstThePanelEntry)
{
    start("video.active_devices = 0x0009\n");
    open_log();
    std::uint32_t panel[5];
    ASSERT_EQ(hcrc_lookup(0x800011, panel), 0);
    // Pipe 0 reports the panel entry's values with channel 2 flipped, so only bit 0x20 may be set.
    gfx().force_crc(0, std::array<std::uint32_t, 4>{panel[1], panel[2], panel[3] ^ 1, panel[4]});
    const std::uint32_t key = hcrc_key(0x111, 0, 0);
    EXPECT_EQ(key, 0x900011u);
    // The CRT-and-panel key 0x900011 is checked against entry 0x0E800011, which the log names LFP.
    EXPECT_EQ(hcrc_check(key), 0x0020);
    EXPECT_TRUE(contains(log_text(), "    0x0E800011, ")) << log_text();
    EXPECT_TRUE(contains(log_text(), " // HWC 0 A LFP\n"));
}

TEST_F(HardwareCrc, DeviceOnPipeBUsesPipeBRegisters)
{
    start("video.active_devices = 0x0100\n");
    open_log();
    gfx().force_crc(0, std::array<std::uint32_t, 4>{0, 0, 0, 0});
    // Pipe 0 reports zeros, so a pass can only come from pipe 1 matching.
    gfx().force_crc(1, std::array<std::uint32_t, 4>{FIRST_VALUES[0], FIRST_VALUES[1], FIRST_VALUES[2], 0});
    const sim::register_recorder registers(gfx());
    const std::uint32_t key = hcrc_key(0x111, 0, 0);
    EXPECT_EQ(key, FIRST_KEY);
    EXPECT_EQ(hcrc_check(key), HCRC_PASSED);
    // Pipe B uses registers 0x61050 and 0x71024, and pipe A's 0x60050 and 0x70024 must stay
    // untouched.
    EXPECT_TRUE(wrote_register(registers, 0x61050));
    EXPECT_TRUE(wrote_register(registers, 0x71024));
    EXPECT_FALSE(wrote_register(registers, 0x60050));
    EXPECT_FALSE(wrote_register(registers, 0x70024));

    gfx().force_crc(1, std::array<std::uint32_t, 4>{0, FIRST_VALUES[1], FIRST_VALUES[2], 0});
    // Channel 0 now reads 0 on pipe B, giving 0x0080 and a row tagged B.
    EXPECT_EQ(hcrc_check(key), 0x0080);
    EXPECT_TRUE(contains(log_text(), " // HWC 0 B CRT\n"));
}

struct code_case {
    const char* settings;
    std::uint32_t key;
    bool screen_off;
    std::uint16_t result;
};

// Names the parameterized cases by result code; any other code falls back to four hex digits.
std::string result_name(std::uint16_t result)
{
    switch (result) {
    case HCRC_NO_ENTRY: return "NoEntry";
    case HCRC_NO_MODE: return "NoMode";
    case HCRC_NO_DEVICE: return "NoDevice";
    case HCRC_NO_VBLANK: return "NoVblank";
    default: return "Result0x" + case_name::hex(result, 4);
    }
}

// Combines the machine fixture with a code_case parameter.
class HardwareCrcCodes : public HardwareCrc, public ::testing::WithParamInterface<code_case> {};

TEST_P(HardwareCrcCodes, ErrorCodes)
{
    const code_case& c = GetParam();
    start(c.settings);
    open_log();
    // Channels 0 to 2 match, so any nonzero result comes from the key or the display state, not
    // the values.
    gfx().force_crc(0, std::array<std::uint32_t, 4>{FIRST_VALUES[0], FIRST_VALUES[1], FIRST_VALUES[2], 0});
    if (c.screen_off) {
        ASSERT_EQ(set_screen_enable(0), 1);
    }
    EXPECT_EQ(hcrc_check(c.key), c.result);
}

// NO_MODE comes from key 0, and NO_DEVICE from a key with mode 0x11 but no device bits.
INSTANTIATE_TEST_SUITE_P(
    Results, HardwareCrcCodes,
    ::testing::Values(code_case{"", 0x100018, false, HCRC_NO_ENTRY},    // mode 0x118 has no entry
                      code_case{"", 0, false, HCRC_NO_MODE},
                      code_case{"", 0x000011, false, HCRC_NO_DEVICE},
                      code_case{"", FIRST_KEY, true, HCRC_NO_VBLANK}),   // display off: no vertical blank
    [](const auto& info) { return result_name(info.param.result); });

TEST_F(HardwareCrc, Mode0x118HasNoEntry)
{
    start();
    EXPECT_EQ(hcrc_check(hcrc_key(0x118, 0, 0)), HCRC_NO_ENTRY);
}

TEST_F(HardwareCrc, DisplayOffLogsTheFailedRow)
{
    start();
    open_log();
    ASSERT_EQ(set_screen_enable(0), 1);
    const sim::graphics_recorder events(gfx());
    EXPECT_EQ(hcrc_check(FIRST_KEY), HCRC_NO_VBLANK);
    // With the screen off, no frame is blanked while the check waits, and it ends with the
    // vertical-blank result, logged as 0600.
    EXPECT_EQ(events.frames_blanked(), 0u);
    EXPECT_TRUE(contains(log_text(), "-- Mode 0x111 failed ( 0600 ) ---")) << log_text();
}

TEST_F(HardwareCrc, DisplayOffFaultGivesNoVerticalBlankWithTheScreenOn)
{
    // The simulated fault keeps the display off even though the screen was enabled, so the result
    // is the same.
    start("graphics.display_off = yes\n");
    open_log();
    ASSERT_EQ(set_screen_enable(1), 1);
    const sim::graphics_recorder events(gfx());
    EXPECT_EQ(hcrc_check(FIRST_KEY), HCRC_NO_VBLANK);
    EXPECT_EQ(events.frames_blanked(), 0u);
}

} // namespace
