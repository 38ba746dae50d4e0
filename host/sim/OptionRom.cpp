/*
 * Builds a video option-ROM image as a zero-filled byte vector and writes the header, an optional
 * date text and an optional "$VBT" table into it. Every write goes through bounds-checked helpers
 * that drop any piece not wholly inside the image. build_option_rom fills the header first, then
 * calls place_table, and computes the whole-image checksum last so that it covers every byte
 * placed before it.
 */
#include "host/sim/OptionRom.h"

#include <algorithm>
#include <cstring>

namespace sim {

namespace {

// Offset inside the data block at which the two description texts begin.
constexpr std::size_t DATA_BLOCK_TEXT_START = 33;

bool fits(const std::vector<uint8_t>& image, std::size_t offset, std::size_t size)
{
    // Comparing size against image.size() - offset, rather than offset + size against the size,
    // cannot wrap around; an offset past the end fails the first test.
    return offset <= image.size() && size <= image.size() - offset;
}

void put(std::vector<uint8_t>& image, std::size_t offset, const void* data, std::size_t size)
{
    if (fits(image, offset, size))
        std::memcpy(image.data() + offset, data, size);
}

// Takes the low `size` bytes of `value`, least significant first; e.g. 0x0400 with size 2 gives
// 0x00 0x04.
void put_le(std::vector<uint8_t>& image, std::size_t offset, uint32_t value, std::size_t size)
{
    uint8_t bytes[4];
    for (std::size_t i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    put(image, offset, bytes, size);
}

uint8_t byte_sum(const std::vector<uint8_t>& image, std::size_t begin, std::size_t end)
{
    uint8_t sum = 0;
    for (std::size_t i = begin; i < end && i < image.size(); ++i)
        sum = static_cast<uint8_t>(sum + image[i]);
    return sum;
}

void place_table(std::vector<uint8_t>& image, const option_rom_layout& layout)
{
    const std::size_t table = layout.vbt_offset;
    // The header fields run to table + 0x1F, so a start with fewer than 32 bytes behind it leaves
    // the image without a table and without the offset word at 0x1A.
    if (!fits(image, table, 0x20))
        return;
    put_le(image, 0x1A, layout.vbt_offset, 2);
    put(image, table, "$VBT", 4);
    const char name[] = "DUNMERE";
    put(image, table + 4, name, sizeof name - 1);
    put_le(image, table + 0x18, layout.vbt_length, 2);
    put_le(image, table + 0x1C, layout.data_block_offset, 4);
    const std::size_t texts = table + layout.data_block_offset + DATA_BLOCK_TEXT_START;
    put(image, texts, layout.data_block_texts.data(), layout.data_block_texts.size());
    // Table checksum byte: the table's own bytes sum to 0.
    const std::size_t table_end = std::min(image.size(), table + layout.vbt_length);
    if (fits(image, table + 0x1A, 1))
        image[table + 0x1A] = static_cast<uint8_t>(0 - byte_sum(image, table, table_end));
}

} // namespace

std::vector<uint8_t> build_option_rom(const option_rom_layout& layout)
{
    std::vector<uint8_t> image(static_cast<std::size_t>(layout.size_units) * 512, 0);
    if (image.size() < 0x20)
        return image;
    image[0] = 0x55;
    image[1] = 0xAA;
    image[2] = layout.size_units;
    image[3] = 0xEB; // entry jump, as an option ROM starts
    image[4] = 0x4B;
    if (!layout.build_date.empty())
        put(image, layout.date_offset, layout.build_date.data(), layout.build_date.size());
    if (layout.with_vbt)
        place_table(image, layout);
    // Cleared first so the old value does not enter the sum; with size_units 128 the sum runs over
    // all 65536 bytes, the table included.
    image[0x17] = 0;
    image[0x17] = static_cast<uint8_t>(0 - byte_sum(image, 0, image.size()));
    // Adding 1 makes the image bytes sum to 1 instead of 0.
    if (!layout.valid_checksum)
        image[0x17] = static_cast<uint8_t>(image[0x17] + 1);
    return image;
}

} // namespace sim
