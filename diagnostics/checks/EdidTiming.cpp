/*
 * Prints the parts of an EDID block as indented text through edid_print: detailed timing
 * descriptors, the 18-byte monitor descriptors and the two-byte standard timing entries.
 * print_detailed_timing rebuilds 12-bit fields whose low byte and high nibble are stored apart,
 * then passes flags byte 17 to print_stereo and print_sync_lines. print_monitor_descriptor
 * dispatches on tag byte 3 to the text, range-limit, colour-point and standard-timing printers and
 * dumps any other tag as raw bytes. The caller passes the EDID revision, which changes how
 * range-limit offsets and the aspect code 0 of standard timings are read.
 */
#include "diagnostics/checks/EdidDecoder.h"

#include "base/ByteOrder.h"

namespace {

void print_stereo(std::uint8_t flags)
{
    // Bits 6-5 of the flags; 0 means no stereo, so the table below only needs the six nonzero
    // combinations.
    const unsigned mode = (flags >> 5) & 3;
    if (mode == 0) {
        edid_print("\t\t\t\t\t\tNormal display (no stereo)\n");
        return;
    }
    static const char* const stereo[6] = {
        "\t\t\t\t\t\tField sequential stereo, right image on stereo sync.\n",
        "\t\t\t\t\t\t2-way interleaved stereo, right image on even lines.\n",
        "\t\t\t\t\t\tField sequential stereo, left image on stereo sync.\n",
        "\t\t\t\t\t\t2-way interleaved stereo, left image on even lines.\n",
        "\t\t\t\t\t\t4-way interleaved stereo.\n",
        "\t\t\t\t\t\tSide-by-side interleaved stereo.\n",
    };
    // With bit 0 appended, a nonzero mode gives codes 2 to 7, so code - 2 indexes 0 to 5. Example:
    // flags 0x41 gives mode 2, code 5, entry 3, "2-way interleaved stereo, left image on even
    // lines".
    const unsigned code = (mode << 1) | (flags & 1);   // 010 to 111
    edid_print("%s", stereo[code - 2]);
}

// The printable characters of bytes 5-17 up to the first one that is not.
void print_descriptor_text(const std::uint8_t* d)
{
    // One byte more than the 13 text bytes and zero-filled, so the string always stays terminated,
    // whether the loop stops early or runs all 13 bytes.
    char text[14] = {};
    for (int i = 0; i < 13 && d[5 + i] >= 0x20 && d[5 + i] < 0x7F; ++i)
        text[i] = static_cast<char>(d[5 + i]);
    edid_print("%s\n", text);
}

void print_descriptor_bytes(const std::uint8_t* d)
{
    // Bytes 5-17 are the 13 data bytes after the descriptor's 5-byte header.
    for (int i = 5; i < 18; ++i)
        edid_print("%02x ", unsigned{d[i]});
    edid_print("\n");
}

void print_white_point(const std::uint8_t* e)
{
    edid_print("\t\t\tWhite Point Index %d", int{e[0]});
    edid_print("\tWhite X:\t%01.4f\n", edid_coordinate(e[2], e[1] >> 2));
    edid_print("\t\t\t\t\t\tWhite Y:\t%01.4f\n", edid_coordinate(e[3], e[1]));
    // Gamma is stored as gamma x 100 - 100, so a byte of 120 prints 2.20.
    edid_print("\t\t\t\t\t\tWhite Gamma:\t%1.2f\n", (e[4] + 100) / 100.0);
}

// What the range-limit rates gain from the offset flags of byte 4 (EDID 1.4 on): per pair,
// code 10 adds 255 to the maximum, 11 to the minimum and the maximum; 00 and the reserved 01
// add nothing. Bits 1-0 are the vertical pair, bits 3-2 the horizontal one. Earlier
// revisions keep byte 4 reserved.
struct RateOffsets {
    int min_vertical = 0, max_vertical = 0, min_horizontal = 0, max_horizontal = 0;
};

// Example: revision 4 with flags 0x0E gives a vertical pair of 2, which adds 255 to the maximum
// vertical rate, and a horizontal pair of 3, which adds 255 to both horizontal rates.
RateOffsets range_rate_offsets(std::uint8_t flags, std::uint8_t revision)
{
    RateOffsets offsets;
    if (revision < 4)
        return offsets;
    const unsigned vertical = flags & 3, horizontal = (flags >> 2) & 3;
    offsets.max_vertical = vertical >= 2 ? 255 : 0;
    offsets.min_vertical = vertical == 3 ? 255 : 0;
    offsets.max_horizontal = horizontal >= 2 ? 255 : 0;
    offsets.min_horizontal = horizontal == 3 ? 255 : 0;
    return offsets;
}

}  // namespace

// Unused entries are 01 01 as the standard asks; many monitors write 00 00 instead, which
// would otherwise read as a 248-pixel mode that no monitor has.
bool standard_timing_used(const std::uint8_t* entry)
{
    // The 00 00 case is caught first. Any other entry counts as used only when neither byte is 01.
    if (entry[0] == 0 && entry[1] == 0)
        return false;
    return entry[0] != 1 && entry[1] != 1;
}

void print_standard_timing(const std::uint8_t* entry, std::uint8_t revision)
{
    if (!standard_timing_used(entry))
        return;
    // Aspect code 0 is 16:10 from EDID 1.3 on; earlier revisions meant 1:1 by it.
    static const double ratios[4] = {1, 0.75, 0.8, 0.5625};
    // Bits 7-6 of the second byte select the aspect, bits 5-0 the refresh rate minus 60, and the
    // first byte the width / 8 - 31. Example: 0x81 0xC0 gives (129 + 31) x 8 = 1280, aspect 3,
    // height 1280 x 0.5625 = 720, "1280 x 720 @ 60".
    const unsigned aspect = entry[1] >> 6;
    const double ratio = aspect == 0 && revision >= 3 ? 0.625 : ratios[aspect];
    const int width = (entry[0] + 31) * 8;
    // The cast truncates any fractional height.
    const int height = static_cast<int>(width * ratio);
    edid_print("\t%d x %d @ %d\n", width, height, (entry[1] & 0x3F) + 60);
}

void print_sync_lines(std::uint8_t flags)
{
    // Bits 4-3 pick the sync type. Codes 0 and 1 are both analog, and bit 3 then tells bipolar
    // from plain analog.
    switch ((flags >> 3) & 3) {
    case 0:
    case 1:
        edid_print("\t\t\t\t\t\t%snalog composite.\n", (flags & 0x08) ? "Bipolar a" : "A");
        edid_print("\t\t\t\t\t\t%serration required.\n", (flags & 0x04) ? "S" : "No s");
        edid_print("\t\t\t\t\t\tSync on %s.\n", (flags & 0x02) ? "RGB" : "green only");
        break;
    case 2:
        edid_print("\t\t\t\t\t\tDigital composite.\n");
        edid_print("\t\t\t\t\t\t%serration required.\n", (flags & 0x04) ? "S" : "No s");
        edid_print("\t\t\t\t\t\tHsync pulses %stive outside of Vsync.\n", (flags & 0x02) ? "posi" : "nega");
        break;
    default:
        edid_print("\t\t\t\t\t\tDigital separate.\n");
        edid_print("\t\t\t\t\t\tVsync polarity: %s\n", (flags & 0x04) ? "+" : "-");
        edid_print("\t\t\t\t\t\tHsync polarity: %s\n", (flags & 0x02) ? "+" : "-");
        break;
    }
}

void print_detailed_timing(const std::uint8_t* d)
{
    // Little-endian, in 10 kHz units, so /100 gives MHz; for example 14850 prints 148.50.
    const unsigned clock = ReadLe16(d);
    edid_print("Detailed Timing Descriptor\n");
    edid_print("\t\tPixel Clock:\t\t\t%3.2f MHz\n", clock / 100.0);
    // Each 12-bit value takes its low byte plus a nibble of a shared byte as bits 11-8. Example:
    // d[2] 0x80 and d[4] 0x70 give 0x780, that is 1920 pixels.
    edid_print("\t\tHorizontal Active Area:\t\t%d pixels\n", d[2] | (d[4] & 0xF0) << 4);
    edid_print("\t\tHorizontal Blanking Area:\t%d pixels\n", d[3] | (d[4] & 0x0F) << 8);
    edid_print("\t\tHorizontal Sync Offset:\t\t%d pixels\n", d[8] | (d[11] & 0xC0) << 2);
    edid_print("\t\tHorizontal Sync Pulse Width:\t%d pixels\n", d[9] | (d[11] & 0x30) << 4);
    edid_print("\t\tHorizontal Border:\t\t%d pixels\n", int{d[15]});
    edid_print("\t\tVertical Active Area:\t\t%d lines\n", d[5] | (d[7] & 0xF0) << 4);
    edid_print("\t\tVertical Blanking Area:\t\t%d lines\n", d[6] | (d[7] & 0x0F) << 8);
    // The vertical sync fields are 6 bits wide: a nibble of d[10] plus two bits of d[11] as bits
    // 5-4.
    edid_print("\t\tVertical Sync Offset:\t\t%d lines\n", (d[10] >> 4) | (d[11] & 0x0C) << 2);
    edid_print("\t\tVertical Sync Pulse Width:\t%d lines\n", (d[10] & 0x0F) | (d[11] & 0x03) << 4);
    edid_print("\t\tVertical Border:\t\t%d lines\n", int{d[16]});
    edid_print("\t\tImage Size:\t\t\t%d x %d mm\n", d[12] | (d[14] & 0xF0) << 4, d[13] | (d[14] & 0x0F) << 8);
    const std::uint8_t flags = d[17];
    edid_print("\t\tFlags:\t\t\t\t%sInterlaced\n", (flags & 0x80) ? "" : "Non-");
    print_stereo(flags);
    print_sync_lines(flags);
}

void print_monitor_descriptor(const std::uint8_t* d, std::uint8_t revision)
{
    const std::uint8_t tag = d[3];
    switch (tag) {
    case 0xFF:
        edid_print("\tMonitor Serial Number:\t");
        print_descriptor_text(d);
        break;
    case 0xFE:
        edid_print("\tASCII String:\t\t");
        print_descriptor_text(d);
        break;
    case 0xFC:
        edid_print("\tMonitor Name:\t\t");
        print_descriptor_text(d);
        break;
    case 0xFD: {
        // Offsets are all zero before revision 4, so earlier blocks print the raw rate bytes.
        const RateOffsets offsets = range_rate_offsets(d[4], revision);
        edid_print("\tMonitor Range Limits:");
        edid_print("\tMin Vert. Rate:\t%d Hz\n", d[5] + offsets.min_vertical);
        edid_print("\t\t\t\t\t\tMax Vert. Rate:\t%d Hz\n", d[6] + offsets.max_vertical);
        edid_print("\t\t\t\t\t\tMin Horz. Rate:\t%d kHz\n", d[7] + offsets.min_horizontal);
        edid_print("\t\t\t\t\t\tMax Horz. Rate:\t%d kHz\n", d[8] + offsets.max_horizontal);
        // d[9] counts in 10 MHz steps, so 17 prints 170 MHz. A value of 255 prints no line.
        if (d[9] != 255)
            edid_print("\t\t\t\t\t\tMax Pixel Clk:\t%d MHz\n", d[9] * 10);
        break;
    }
    case 0xFB:
        edid_print("\tAdd. Color Point Data:\n");
        // The two colour-point entries take bytes 5-9 and 10-14.
        print_white_point(d + 5);
        print_white_point(d + 10);
        break;
    case 0xFA: {
        edid_print("\tStandard Timings:\n");
        edid_print("\t\t\tResolution  @ Refresh Rates (Hz)\n");
        edid_print("\t\t\t--------------------------------\n");
        // "None" when no entry is used, by the same rule as the block's heading.
        bool any = false;
        // Six two-byte entries fill bytes 5-16.
        for (int i = 0; i < 6; ++i)
            any = any || standard_timing_used(d + 5 + 2 * i);
        if (!any) {
            edid_print("\t\t\tNone\n");
            break;
        }
        for (int i = 0; i < 6; ++i) {
            edid_print("\t\t");
            print_standard_timing(d + 5 + 2 * i, revision);
        }
        break;
    }
    default:
        // Tags 0x00 to 0x0F are printed as manufacturer-defined; any other unlisted tag is printed
        // as unknown.
        if (tag <= 0x0F)
            edid_print("\tManufacturer-Defined Data Type %02x:\n\t\t\t", unsigned{tag});
        else
            edid_print("\tUnknown Descriptor Type (%02x)\n\t\t\t", unsigned{tag});
        print_descriptor_bytes(d);
        break;
    }
}
