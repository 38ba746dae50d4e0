/*
 * Reads the video option ROM at VIDEO_ROM_ADDRESS, whose length comes from its header. Each reader
 * copies the whole image before reading the checksum, searching for a build date or locating the
 * $VBT block. Without the 0xAA55 signature the image is empty and every reader returns 0.
 */
#include "diagnostics/platform/OptionRomReaders.h"

#include "host/dos/Memory.h"

#include <cctype>
#include <cstring>
#include <span>
#include <vector>

namespace {

constexpr uint32_t CHECKSUM_OFFSET = 0x17;
constexpr uint32_t VBT_DATA_POINTER = 0x1C;

std::vector<uint8_t> read_image()
{
    std::vector<uint8_t> image(rom_image_size());
    dos::copy_from_linear(VIDEO_ROM_ADDRESS, image);
    return image;
}

bool is_digit(uint8_t c)
{
    return std::isdigit(c) != 0;
}

} // namespace

uint32_t rom_image_size()
{
    if (dos::peek16(VIDEO_ROM_ADDRESS) != 0xAA55)
        return 0;
    // Byte 2 counts 512-byte blocks, so 0x40 gives 32768 bytes.
    return 512u * dos::peek8(VIDEO_ROM_ADDRESS + 2);
}

int rom_checksum(int which, uint8_t* out)
{
    const std::vector<uint8_t> image = read_image();
    if (image.size() <= CHECKSUM_OFFSET || out == nullptr)
        return 0;
    if (which == 0) {
        *out = image[CHECKSUM_OFFSET];
        return 1;
    }
    uint8_t sum = 0;
    for (std::size_t i = 0; i < image.size(); ++i)
        if (i != CHECKSUM_OFFSET)
            sum = static_cast<uint8_t>(sum + image[i]);
    *out = static_cast<uint8_t>(0 - sum);
    return 1;
}

int rom_build_date(char* out)
{
    if (out == nullptr)
        return 0;
    const std::vector<uint8_t> image = read_image();
    // A separator at i with the same one at i + 3; the text starts at i - 2 and needs its
    // characters 0 to 7 inside the image (8 and 9 for a four-digit year).
    for (std::size_t i = 2; i + 6 <= image.size(); ++i) {
        const uint8_t sep = image[i];
        if ((sep != '/' && sep != '-') || image[i + 3] != sep)
            continue;
        const uint8_t* t = &image[i - 2];
        if (!(is_digit(t[0]) && is_digit(t[1]) && is_digit(t[3]) && is_digit(t[4]) && is_digit(t[6]) && is_digit(t[7])))
            continue;
        const std::size_t available = image.size() - (i - 2);
        // A four-digit year is taken only when bytes 8 and 9 lie inside the image and are digits.
        // out must hold 16 bytes; they are all cleared first, so the text is always terminated.
        const std::size_t length = available >= 10 && is_digit(t[8]) && is_digit(t[9]) ? 10 : 8;
        std::memset(out, 0, 16);
        std::memcpy(out, t, length);
        return 1;
    }
    return 0;
}

int find_vbt_block(uint8_t* out)
{
    if (out == nullptr)
        return 0;
    const std::vector<uint8_t> image = read_image();
    for (std::size_t i = 0; i + 4 <= image.size(); ++i) {
        if (std::memcmp(&image[i], "$VBT", 4) != 0)
            continue;
        if (i + VBT_DATA_POINTER + 4 > image.size())
            return 0;
        // The offset is little-endian and counts from the signature: bytes 30 00 00 00 at i + 0x1C
        // start the copy at i + 0x30.
        uint32_t offset = 0;
        for (int b = 0; b < 4; ++b)
            offset |= uint32_t{image[i + VBT_DATA_POINTER + b]} << (8 * b);
        // The first test keeps the subtraction in the second from wrapping. Only the first "$VBT"
        // is tried; an offset that does not fit ends the search with 0.
        if (offset > image.size() - i || image.size() - i - offset < VBT_BLOCK_COPY)
            return 0;
        std::memcpy(out, &image[i + offset], VBT_BLOCK_COPY);
        return 1;
    }
    return 0;
}
