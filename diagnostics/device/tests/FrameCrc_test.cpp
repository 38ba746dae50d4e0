// The frame CRC: its table and its check values.

#include "diagnostics/device/FrameCrc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(FrameCrc, TableEntries)
{
    crc_table_init();
    EXPECT_EQ(crc_table_entry(0), 0u);
    EXPECT_EQ(crc_table_entry(1), 0xEDB88320u);
    EXPECT_EQ(crc_table_entry(2), 0x36C98560u);
    EXPECT_EQ(crc_table_entry(255), 0xEADF06A0u);
}

TEST(FrameCrc, CheckValues)
{
    struct Case {
        const char* text;
        std::uint32_t crc;
    } cases[] = {{"", 0x00000000u}, {"abc", 0x352FEF9Fu}, {"123456789", 0x74EDF7BFu}};
    for (const Case& c : cases)
        EXPECT_EQ(crc_compute(c.text, std::strlen(c.text)), c.crc) << c.text;
    const std::uint8_t zero = 0;
    EXPECT_EQ(crc_compute(&zero, 1), 0xEADF065Fu);
    EXPECT_EQ(crc_compute(nullptr, 0), 0u);
}

TEST(FrameCrc, EveryByteOfTheBufferCounts)
{
    std::vector<std::uint8_t> frame(4096, 0x5A);
    const std::uint32_t whole = crc_compute(frame.data(), frame.size());
    frame.back() ^= 1;
    EXPECT_NE(crc_compute(frame.data(), frame.size()), whole);
    frame.back() ^= 1;
    EXPECT_EQ(crc_compute(frame.data(), frame.size()), whole);
    EXPECT_NE(crc_compute(frame.data(), frame.size() - 1), whole);
}
