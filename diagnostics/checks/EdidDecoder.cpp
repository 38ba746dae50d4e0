/*
 * Holds the shared line helpers of the EDID decoder and its entry point decode_edid, which tries
 * the version 1 decoder first and falls back to the version 2.0 decoder only when the first
 * reports an unsupported version.
 */
#include "diagnostics/checks/EdidDecoder.h"

#include "diagnostics/framework/Output.h"

#include <cstdarg>
#include <cstdio>

void edid_print(const char* format, ...)
{
    char line[LOG_PRINT_BUFFER];
    va_list args;
    va_start(args, format);
    // Each line is formatted into a LOG_PRINT_BUFFER-sized buffer, and vsnprintf truncates
    // anything longer. Passing the result through %s keeps any % in decoded text from being read
    // as a format.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    LogPrint("%s", line);
}

const char* edid_not(bool set) { return set ? "" : "not "; }

double edid_coordinate(std::uint8_t high, unsigned low_bits)
{
    // Ten bits, the high byte shifted left by two plus the two low bits, over 1024: high 160 with
    // low bits 2 gives 642/1024, printed as 0.6270.
    return static_cast<double>((unsigned{high} << 2) | (low_bits & 3)) / 1024.0;
}

std::uint8_t edid_checksum(const std::uint8_t* data, std::uint8_t start, std::size_t length)
{
    // The sum wraps modulo 256; a valid EDID block summed from a start of 0 gives 0.
    std::uint8_t sum = start;
    for (std::size_t i = 0; i < length; ++i)
        sum = static_cast<std::uint8_t>(sum + data[i]);
    return sum;
}

void print_color_characteristics(const std::uint8_t* c)
{
    edid_print("\nColor Characteristics:\n");
    edid_print("\t Chroma Information\n");
    edid_print("\t     |  X   |  Y   |\n");
    edid_print("\t-----+------+------+\n");
    // c[0]: red x/y, green x/y low bits; c[1]: blue x/y, white x/y low bits; then the
    // high bytes red x, red y, green x, green y, blue x, blue y, white x, white y.
    edid_print("\tRed  |%01.4f|%01.4f|\n", edid_coordinate(c[2], c[0] >> 6), edid_coordinate(c[3], c[0] >> 4));
    edid_print("\tGreen|%01.4f|%01.4f|\n", edid_coordinate(c[4], c[0] >> 2), edid_coordinate(c[5], c[0]));
    edid_print("\tBlue |%01.4f|%01.4f|\n", edid_coordinate(c[6], c[1] >> 6), edid_coordinate(c[7], c[1] >> 4));
    edid_print("\tWhite|%01.4f|%01.4f|\n", edid_coordinate(c[8], c[1] >> 2), edid_coordinate(c[9], c[1]));
    edid_print("\t-----+------+------+\n");
}

void print_signal_level(std::uint8_t input)
{
    static const char* const levels[4][3] = {
        {"0.700", "0.300", "1.000"},
        {"0.714", "0.286", "1.000"},
        {"1.000", "0.400", "1.400"},
        {"0.700", "0.000", "0.700"},
    };
    // Bits 6-5 select one of four level rows, so every input byte names a row.
    const auto& level = levels[(input >> 5) & 3];
    edid_print("\tSignal Level:\t");
    edid_print("Reference White Above Blank:   %s\n", level[0]);
    edid_print("\t\t\tLevel of Sync Tip Below Blank: %s\n", level[1]);
    edid_print("\t\t\tVoltage:                       %s V p-p\n", level[2]);
}

int decode_edid(std::span<const std::uint8_t> edid)
{
    const int result = decode_edid1(edid);
    // Only result 1 (not version 1) goes on to try version 2.0; a version 1 checksum failure (2)
    // or success (0) is returned as it is.
    if (result != 1)
        return result;
    return decode_edid2(edid);
}
