/*
 * Decodes a 128-byte EDID version 1 block and prints it through edid_print. decode_edid1 checks
 * length, header, version and checksum, and only then runs the section printers in block order:
 * structure, manufacturer, basic parameters, colour, established and standard timings, and
 * descriptors. Each printer reads fixed byte offsets of the block, and several pass the revision
 * byte e[19] on to shared helpers.
 */
#include "diagnostics/checks/EdidDecoder.h"

#include "base/ByteOrder.h"

namespace {

constexpr std::uint8_t EDID_HEADER[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

void print_structure(const std::uint8_t* e)
{
    edid_print("EDID Structure Information:\n");
    edid_print("\tVersion:\t%d.%d\n", int{e[18]}, int{e[19]});
    edid_print("\tChecksum:\t%02Xh\n", unsigned{e[127]});
}

void print_manufacturer(const std::uint8_t* e)
{
    // Bytes 8-9 form a big-endian word of three 5-bit letters in which 1 stands for 'A'. Bytes 04
    // 43 give "ABC".
    const unsigned code = unsigned{e[8]} << 8 | e[9];
    edid_print("\nManufacturer Information:\n");
    edid_print("\tEISA Code:\t%c%c%c\n", static_cast<char>(((code >> 10) & 0x1F) + 0x40),
               static_cast<char>(((code >> 5) & 0x1F) + 0x40), static_cast<char>((code & 0x1F) + 0x40));
    // Model and serial are little-endian, unlike the letters.
    const unsigned model = ReadLe16(e + 10);
    edid_print("\tModel Code:\t%04Xh (%d dec)\n", model, static_cast<int>(model));
    edid_print("\tSerial Number:\t%lu\n", static_cast<unsigned long>(ReadLe32(e + 12)));
    // A week byte outside 1-53 hides the whole date line.
    if (e[16] >= 1 && e[16] <= 53)
        edid_print("\tDate (Wk/Yr):\t%d/%d\n", int{e[16]}, e[17] + 1990);
}

void print_basic_parameters(const std::uint8_t* e)
{
    const std::uint8_t input = e[20];
    edid_print("\nBasic Display Parameters & Features:\n");
    edid_print("\tSignal Type:\t%s\n", (input & 0x80) ? "Digital" : "Analog");
    // The signal-level and sync lines apply only when bit 7 of byte 20 marks an analog input.
    if (!(input & 0x80)) {
        print_signal_level(input);
        edid_print("\t\t\tBlank-to-black setup or pedestal is %sexpected.\n", edid_not(input & 0x10));
        edid_print("\t\t\tSeparate syncs is %ssupported.\n", edid_not(input & 0x08));
        edid_print("\t\t\tComposite sync is %ssupported on Hsync line.\n", edid_not(input & 0x04));
        edid_print("\t\t\tSync on green video is %ssupported.\n", edid_not(input & 0x02));
        edid_print("\t\t\tSerration of the Vsync pulse is %srequired when\n", edid_not(input & 0x01));
        edid_print("\t\t\tcomposite sync or sync-on-green video is used.\n");
    }
    // A zero in either dimension suppresses the size line.
    if (e[21] != 0 && e[22] != 0)
        edid_print("\tMax Image Size:\t%d cm (W) x %d cm (H)\n", int{e[21]}, int{e[22]});
    // From EDID 1.3 on a gamma byte of 255 is no number: the gamma is given in an extension
    // block. Before 1.3 it is 3.55 like any other byte.
    if (e[23] == 255 && e[19] >= 3)
        edid_print("\tGamma:\t\tDefined in an extension block\n");
    else
        edid_print("\tGamma:\t\t%1.2f\n", (e[23] + 100) / 100.0);
    const std::uint8_t features = e[24];
    edid_print("\tDPMS Flags:\t");
    edid_print("Standby is %ssupported\n", edid_not(features & 0x80));
    edid_print("\t\t\tSuspend is %ssupported\n", edid_not(features & 0x40));
    edid_print("\t\t\tActive Off is %ssupported\n", edid_not(features & 0x20));
    static const char* const types[4] = {"Monochrome/grayscale\n", "R/G/B color\n", "Non-R/G/B multicolor\n",
                                         "Undefined\n"};
    edid_print("\tDisplay Type:\t");
    // Bits 4:3 of byte 24 index the four display types.
    edid_print("%s", types[(features >> 3) & 3]);
    edid_print("\t\t\tPrimary color space is %sthe default color space.\n", edid_not(features & 0x04));
    edid_print("\t\t\tPreferred timing mode is %sindicated\n", edid_not(features & 0x02));
    edid_print("\t\t\tin first detailed timing block.\n");
    edid_print("\t\t\tGTF standards based timings are %ssupported.\n", edid_not(features & 0x01));
}

struct RateBit {
    int byte;   // 0-2: bytes 35-37
    int bit;
    int rate;
};

// Prints nothing, not even the resolution prefix, when none of its bits is set. Otherwise the
// rates follow in table order.
void print_rate_line(const std::uint8_t* e, const char* prefix, const RateBit* bits, int count)
{
    bool any = false;
    for (int i = 0; i < count; ++i)
        any = any || (e[35 + bits[i].byte] >> bits[i].bit & 1);
    if (!any)
        return;
    edid_print("%s", prefix);
    for (int i = 0; i < count; ++i)
        if (e[35 + bits[i].byte] >> bits[i].bit & 1)
            edid_print("%d ", bits[i].rate);
    edid_print("\n");
}

void print_established_timings(const std::uint8_t* e)
{
    edid_print("\nEstablished Timings Supported:\n");
    edid_print("\tResolution  @ Refresh Rates (Hz)\n");
    edid_print("\t--------------------------------\n");
    // Each entry is a byte of 35-37 (as 0-2), a bit and the rate it marks. For example, byte 35 =
    // 0x21 gives "640 x 480 @ 60" and "800 x 600 @ 60".
    static const RateBit vga[] = {{0, 5, 60}, {0, 4, 67}, {0, 3, 72}, {0, 2, 75}};
    static const RateBit text[] = {{0, 7, 70}, {0, 6, 88}};
    static const RateBit svga[] = {{0, 1, 56}, {0, 0, 60}, {1, 7, 72}, {1, 6, 75}};
    static const RateBit xga[] = {{1, 3, 60}, {1, 2, 70}, {1, 1, 75}, {1, 4, 87}};
    print_rate_line(e, "\t 640 x  480 @ ", vga, 4);
    print_rate_line(e, "\t 720 x  400 @ ", text, 2);
    print_rate_line(e, "\t 800 x  600 @ ", svga, 4);
    // Resolutions with a single rate test their bit directly.
    if (e[36] & 0x20)
        edid_print("\t 832 x  624 @ 75\n");
    print_rate_line(e, "\t1024 x  768 @ ", xga, 4);
    if (e[37] & 0x80)
        edid_print("\t1152 x  870 @ 75\n");
    if (e[36] & 0x01)
        edid_print("\t1280 x 1024 @ 75\n");
}

void print_standard_timings(const std::uint8_t* e)
{
    bool any = false;
    // The heading appears only if at least one of the eight two-byte entries at bytes 38-53 is in
    // use.
    for (int i = 0; i < 8; ++i)
        any = any || standard_timing_used(e + 38 + 2 * i);
    if (!any)
        return;
    edid_print("\nStandard Timings:\n");
    edid_print("\tResolution  @ Refresh Rates (Hz)\n");
    edid_print("\t--------------------------------\n");
    for (int i = 0; i < 8; ++i)
        print_standard_timing(e + 38 + 2 * i, e[19]);
}

// Many older monitors fill an unused descriptor with bytes 01; read as a detailed timing
// it would be a 2.57 MHz mode of one pixel.
bool descriptor_is_filler(const std::uint8_t* d)
{
    for (std::size_t i = 0; i < EDID_DESCRIPTOR_SIZE; ++i)
        if (d[i] != 0x01)
            return false;
    return true;
}

void print_descriptors(const std::uint8_t* e)
{
    edid_print("\nDetailed Timings:\n");
    for (int i = 0; i < 4; ++i) {
        // The four descriptors follow one another from byte 54.
        const std::uint8_t* d = e + 54 + EDID_DESCRIPTOR_SIZE * i;
        edid_print("\tDescriptor %d: ", i + 1);
        // The filler test must come first: an all-01 descriptor has nonzero leading bytes and
        // would otherwise be printed as a detailed timing.
        if (descriptor_is_filler(d))
            edid_print("Unused Descriptor\n");
        else if (d[0] == 0 && d[1] == 0)
            print_monitor_descriptor(d, e[19]);
        else
            print_detailed_timing(d);
        edid_print("\n");
    }
}

}  // namespace

int decode_edid1(std::span<const std::uint8_t> edid)
{
    // A short span, a wrong header or a version byte other than 1 returns 1 and prints nothing.
    if (edid.size() < EDID_BLOCK_SIZE)
        return 1;
    const std::uint8_t* e = edid.data();
    for (int i = 0; i < 8; ++i)
        if (e[i] != EDID_HEADER[i])
            return 1;
    if (e[18] != 1)
        return 1;
    // A nonzero edid_checksum over the whole block returns 2 before anything is printed.
    if (edid_checksum(e, 0, EDID_BLOCK_SIZE) != 0)
        return 2;
    // The sections print in block order, and the colour section reads from byte 25.
    print_structure(e);
    print_manufacturer(e);
    print_basic_parameters(e);
    print_color_characteristics(e + 25);
    print_established_timings(e);
    print_standard_timings(e);
    print_descriptors(e);
    return 0;
}
