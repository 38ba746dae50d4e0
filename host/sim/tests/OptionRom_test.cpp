/*
 * Builds option ROM images from an `option_rom_layout` and checks the signature, the size byte,
 * the whole-image checksum, the table found through the pointer at 0x1A, and the build-date text.
 * It also checks the variants a reader must cope with.
 */
#include "host/sim/OptionRom.h"

#include "base/ByteOrder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

namespace sim {
namespace {

// Adds the bytes as unsigned and truncates to a byte, giving their sum modulo 256. A range whose
// checksum holds sums to 0.
uint8_t sum(const std::vector<uint8_t>& bytes, std::size_t begin, std::size_t end)
{
    return static_cast<uint8_t>(std::accumulate(bytes.begin() + begin, bytes.begin() + end, 0u));
}

TEST(OptionRom, HeaderTableAndDateAreInPlace)
{
    const option_rom_layout layout;
    const auto rom = build_option_rom(layout);
    // The size is `size_units` times 512 bytes, and byte 2 repeats the unit count.
    ASSERT_EQ(rom.size(), 128u * 512);
    EXPECT_EQ(rom[0], 0x55);
    EXPECT_EQ(rom[1], 0xAA);
    EXPECT_EQ(rom[2], 128);
    EXPECT_EQ(sum(rom, 0, rom.size()), 0);
    const std::size_t t = ReadLe16(rom, 0x1A);
    EXPECT_EQ(t, layout.vbt_offset);
    EXPECT_EQ(std::memcmp(&rom[t], "$VBT", 4), 0);
    EXPECT_EQ(sum(rom, t, t + layout.vbt_length), 0);
    // This pointer is relative to the table start `t`, not to the image.
    const uint32_t block = ReadLe16(rom, t + 0x1C);
    EXPECT_EQ(std::memcmp(&rom[t + block + 33], "Dunmere", 7), 0);
    EXPECT_EQ(std::memcmp(&rom[layout.date_offset], "03/14/07", 8), 0);
}

TEST(OptionRom, VariantsForTheReaders)
{
    option_rom_layout layout;
    layout.size_units = 64;
    layout.with_vbt = false;
    layout.build_date = "01-02-2003";
    layout.valid_checksum = false;
    const auto rom = build_option_rom(layout);
    ASSERT_EQ(rom.size(), 32768u);
    // With `valid_checksum` false, the image sums to 1 instead of 0.
    EXPECT_EQ(sum(rom, 0, rom.size()), 1);
    EXPECT_EQ(rom[0x1A] | rom[0x1B], 0);
    EXPECT_EQ(std::memcmp(&rom[layout.date_offset], "01-02-2003", 10), 0);
}

TEST(OptionRom, TablePastTheEndIsLeftOut)
{
    option_rom_layout layout;
    layout.size_units = 1;
    // A table at 0x1F0 cannot fit in one 512-byte unit. Its pointer stays zero, and the checksum
    // still holds.
    layout.vbt_offset = 0x1F0;
    const auto rom = build_option_rom(layout);
    EXPECT_EQ(rom.size(), 512u);
    EXPECT_EQ(rom[0x1A] | rom[0x1B], 0);
    EXPECT_EQ(sum(rom, 0, rom.size()), 0);
}

} // namespace
} // namespace sim
