/*
 * Decodes the fixed part of an EDID 2.0 structure into log lines, then hands the variable area to
 * print_tables. Before any field is read, decode_edid2 checks the version nibble, the 256-byte
 * length and the checksum, so every helper here can index any offset up to 0xFF. The helpers run
 * in a fixed order: identity, one or two interfaces, device, colour, spatial, then tables. That
 * order is the order of the log sections. Each helper reads its bytes through the offsets in
 * Edid2Layout.h and writes through edid_print, and none of them keeps anything between calls.
 */
#include "base/ByteOrder.h"
#include "diagnostics/checks/Edid2Layout.h"
#include "diagnostics/checks/EdidDecoder.h"

#include <string>

namespace {

using namespace edid2;


// Printable ASCII runs from 0x20 through 0x7E; NUL, control bytes and anything at 0x7F or above
// end a text run.
bool printable(std::uint8_t c) { return c >= 0x20 && c < 0x7F; }

// The printable run of a field starting at `from`.
std::string printable_run(const std::uint8_t* field, std::size_t size, std::size_t from = 0)
{
    // Stops at the first non-printable byte or at size. A field made entirely of text gives all
    // size characters, and one that starts with a non-printable byte gives an empty string.
    std::string text;
    for (std::size_t i = from; i < size && printable(field[i]); ++i)
        text += static_cast<char>(field[i]);
    return text;
}

// Bounded table lookup: an index past the table's end yields `other`, which callers set to nullptr
// when an unknown value should print nothing.
template <std::size_t N>
const char* name_of(const char* const (&names)[N], unsigned index, const char* other = "Unknown")
{
    return index < N ? names[index] : other;
}

void print_identity(const std::uint8_t* e)
{
    edid_print("EDID Structure Information:\n");
    edid_print("\tVersion:\t%d.%d\n", e[0] >> 4, e[0] & 0xF);
    edid_print("\tChecksum:\t%02Xh\n", unsigned{e[CHECKSUM]});

    // The 32 name bytes hold the maker's name, then one or more non-printable separator bytes,
    // then the product name.
    const std::uint8_t* names = e + 0x08;
    const std::string maker = printable_run(names, 32);
    std::size_t separator = maker.size();
    // Skips every separator byte after the maker's run; if only separators remain, separator
    // reaches 32 and the product comes out empty.
    while (separator < 32 && !printable(names[separator]))
        ++separator;
    // A maker run that fills all 32 bytes leaves no room for a product name.
    const std::string product = maker.size() < 32 ? printable_run(names, 32, separator) : std::string();
    const unsigned code = unsigned{e[1]} << 8 | e[2];
    edid_print("\nManufacturer Information:\n");
    // Each letter is five bits plus 0x40, so 1 is 'A'; for example, code 0x0421 splits into 1, 1,
    // 1 and prints AAA.
    edid_print("\tEISA Code:\t%c%c%c\t\t\t%s\n", static_cast<char>(((code >> 10) & 0x1F) + 0x40),
               static_cast<char>(((code >> 5) & 0x1F) + 0x40), static_cast<char>((code & 0x1F) + 0x40), maker.c_str());
    // The model code is a little-endian word.
    const unsigned model = ReadLe16(e + 3);
    edid_print("\tModel Code:\t%04Xh (%u dec)\t%s\n", model, model, product.c_str());
    edid_print("\tSerial Number:\t%s\n", printable_run(e + 0x28, 16).c_str());
    const unsigned year = ReadLe16(e + 6);
    // The date line is printed only when the week is 1 to 53 and the year is after 1970; otherwise
    // it is left out rather than printed with a zero.
    if (e[5] >= 1 && e[5] <= 53 && year > 1970)
        edid_print("\tDate (Wk/Yr):\t%d/%d\n", int{e[5]}, static_cast<int>(year));
}

// Prints one interface. True picks the high nibble of the shared connector, interface and encoding
// bytes plus the primary detail and depth bytes; false picks the low nibble and the secondary's
// bytes.
void print_interface(const std::uint8_t* e, bool primary)
{
    static const char* const connectors[] = {"None",       "BNC",          "15-pin VGA", "13w3",        "VESA EVC",
                                             "VESA P&D-D", "Micro-ribbon", "IEEE-1394",  "VESA FPDI-2"};
    // Types 1 and 2 are both analog, which is why the same name appears twice.
    static const char* const interfaces[] = {"None", "Analog", "Analog", "TMDS", "IEEE-1394-1995", "LVDS", "Parallel"};
    static const char* const encodings[] = {"Monochrome", "RGB",     "CMY",       "CMYK",    "Y/C-NTSC",  "Y/C-PAL",
                                            "Y/C-SECAM",  "YIQ-NTSC", "YIQ-PAL", "YIQ-SECAM", "YCrCb",    "YPrPb",
                                            "CIE XYZ",    "CIE Luv", "CIE Lab",   "ATSC digital"};
    const int shift = primary ? 4 : 0;
    const unsigned connector = (e[CONNECTORS] >> shift) & 0xF;
    const unsigned type = (e[INTERFACES] >> shift) & 0xF;
    const std::uint8_t* details = e + (primary ? PRIMARY_DETAILS : SECONDARY_DETAILS);
    const std::uint8_t* depths = e + (primary ? PRIMARY_DEPTHS : SECONDARY_DEPTHS);

    edid_print(primary ? "    Primary Interface:\n" : "    Secondary Interface:\n");
    // Connector codes above 8 print Non-standard; interface types above 6 print Unknown.
    edid_print("\tPhysical Conn.:\t%s\n", name_of(connectors, connector, "Non-standard"));
    edid_print("\tVideo Int'face:\t%s\n", name_of(interfaces, type));
    // Analog interfaces read only details[0] and details[1]; every other type, None included, is
    // decoded with the digital layout.
    if (type == 1 || type == 2) {
        print_signal_level(details[0]);
        edid_print("\t\t\tUse of pixel clock is %ssupported.\n", edid_not(details[1] & 0x80));
    } else {
        struct Format {
            std::uint8_t code;
            const char* name;
        };
        static const Format formats[] = {
            {0x00, "8-bit Mono STN-SS"},          {0x01, "8-bit RGB STN-SS"},
            {0x04, "16-bit RGB STN-SS"},          {0x10, "4-bit over 4-bit Mono STN-DD"},
            {0x11, "4-bit over 4-bit RGB STN-DD"}, {0x14, "8-bit over 8-bit Mono STN-DD"},
            {0x15, "8-bit over 8-bit RGB STN-DD"}, {0x19, "12-bit over 12-bit RGB STN-DD"},
            {0x20, "Pseudo 18-bit RGB TFT"},      {0x24, "24-bit MSB aligned RGB TFT"},
            {0x25, "24-bit LSB aligned RGB TFT"}, {0x30, "Double 12-bit RGB TFT"},
            {0x34, "Double 18-bit RGB TFT"},      {0x38, "Double 24-bit RGB TFT"},
            {0x40, "8 or 10-bit Parallel YCrCb"}, {0x41, "8-bit Serial YCrCb"},
            {0x42, "10-bit Serial YCrCb"},
        };
        // The format code in details[3] is matched against the list above; a code not in it prints
        // Unknown.
        const char* format = "Unknown";
        for (const Format& f : formats)
            if (f.code == details[3])
                format = f.name;
        edid_print("\tRecvr count:\t%d\n", details[0] & 0x0F);
        // Channel speeds are whole-MHz bytes, so the conversion to double only feeds the %.0f
        // format.
        edid_print("\tChannel speed:\t%.0f to %.0f MHz\n", static_cast<double>(details[1]), static_cast<double>(details[2]));
        edid_print("\tI'face format:\t%s\n", format);
        edid_print("\tDisplay enable polarity is active %s\n", (details[0] & 0x80) ? "high" : "low");
        edid_print("\tData transferred on %s edge of shift clock\n", (details[0] & 0x40) ? "rising" : "falling");
    }
    // The 16 encoding names cover every nibble value, so this index stays inside the table.
    edid_print("\tColor Encoding:\t%s\n", encodings[(e[ENCODINGS] >> shift) & 0xF]);
    edid_print("\tBit depths (0 = unknown):\n");
    // Each depth byte holds two sub-channels, high nibble first; 0 means unknown.
    edid_print("\t\t\tSub-channel 0:\t%d\n", depths[0] >> 4);
    edid_print("\t\t\tSub-channel 1:\t%d\n", depths[0] & 0xF);
    edid_print("\t\t\tSub-channel 2:\t%d\n", depths[1] >> 4);
    edid_print("\t\t\tSub-channel 3:\t%d\n", depths[1] & 0xF);
}

void print_device(const std::uint8_t* e)
{
    static const char* const technologies[] = {"CRT", "LCD", "EL", "PDP", "FED", "LED", "IRD"};
    static const char* const crt[] = {"Monochrome", "Shadowmask color", "Beam Index color", "Beam Penetration"};
    static const char* const lcd[] = {"STN", "DSTN", "FLCD", "TFT", "TFT", "PDLCD", "PSCLCD", "PALCD"};
    static const char* const el[] = {"AC Thin film", "AC Thick film", "DC Thin film", "DC Thick film"};
    static const char* const pdp[] = {"AC", "DC"};
    // The high nibble picks the technology and the low nibble the sub-type; technologies above 6
    // print Unknown.
    const unsigned technology = e[TECHNOLOGY] >> 4, sub = e[TECHNOLOGY] & 0xF;
    edid_print("\nDisplay Device Information:\n");
    edid_print("\tTechnology:\t%s", name_of(technologies, technology));
    // Only CRT, LCD, EL and PDP have sub-type tables. For other technologies, or a sub-type past
    // its table, nothing is appended after the technology name.
    const char* sub_name = nullptr;
    switch (technology) {
    case 0: sub_name = name_of(crt, sub, nullptr); break;
    case 1: sub_name = name_of(lcd, sub, nullptr); break;
    case 2: sub_name = name_of(el, sub, nullptr); break;
    case 3: sub_name = name_of(pdp, sub, nullptr); break;
    default: break;
    }
    if (sub_name)
        edid_print("-%s", sub_name);
    const std::uint8_t major = e[CHARACTERISTICS];
    static const char* const scans[] = {"random access", "normal landscape", "normal portrait", "reverse portrait"};
    static const char* const kinds[] = {"Large Image", "Desktop", "Eyepiece", "Unknown"};
    edid_print("\n\tMajor Characteristics:\n");
    edid_print("\t\t\t%s\n", (major & 0x80) ? "Color" : "Monochrome");
    edid_print("\t\t\tChromaticity is %sselectable\n", edid_not(major & 0x40));
    edid_print("\t\t\tConditional update is %ssupported\n", edid_not(major & 0x20));
    edid_print("\t\t\t%sransparent background\n", (major & 0x10) ? "T" : "Non-t");
    // Each two-bit field indexes a four-entry table, so every value has a name.
    edid_print("\t\t\tScan orientation is %s\n", scans[(major >> 2) & 3]);
    edid_print("\t\t\t%s display\n", kinds[major & 3]);

    const std::uint8_t f1 = e[FEATURES1], f2 = e[FEATURES2];
    static const char* const ports[] = {"not supported", "analog", "USB", "IEEE-1394"};
    // The first feature line follows the label on the same line; later lines are indented to line
    // up under it.
    edid_print("\tFeatures:");
    edid_print("\tStandby is %ssupported\n", edid_not(f1 & 0x80));
    edid_print("\t\t\tSuspend is %ssupported\n", edid_not(f1 & 0x40));
    edid_print("\t\t\tActive Off is %ssupported\n", edid_not(f1 & 0x20));
    edid_print("\t\t\tPower Off is %ssupported\n", edid_not(f1 & 0x10));
    edid_print("\t\t\tStereo is %ssupported\n", edid_not(f1 & 0x08));
    // Bits 7-6, 5-4 and 3-2 of the second feature byte each pick one of four port kinds. The touch
    // screen, light pen and luminance probe bits printed after them come from the first byte.
    edid_print("\t\t\tAudio input is %s\n", ports[(f2 >> 6) & 3]);
    edid_print("\t\t\tAudio output is %s\n", ports[(f2 >> 4) & 3]);
    edid_print("\t\t\tVideo input is %s\n", ports[(f2 >> 2) & 3]);
    edid_print("\t\t\tDisplay does %scontain touch screen\n", edid_not(f1 & 0x04));
    edid_print("\t\t\tLight pen is %ssupported\n", edid_not(f1 & 0x02));
    edid_print("\t\t\tLuminance probe is %ssupported\n", edid_not(f1 & 0x01));
    edid_print("\t\t\tColorimeter is %ssupported\n", edid_not(f2 & 0x02));
    edid_print("\t\t\tLandscape/portrait mode switch is %ssupported\n", edid_not(f2 & 0x01));

    edid_print("\nDisplay Response Information:\n");
    // Printed as mantissa and exponent without computing the value: 0x35 prints 5 * 10e-3 seconds.
    edid_print("\tRise time:\t%d * 10e-%d seconds\n", e[RISE_TIME] & 0xF, e[RISE_TIME] >> 4);
    edid_print("\tFall time:\t%d * 10e-%d seconds\n", e[FALL_TIME] & 0xF, e[FALL_TIME] >> 4);
}

void print_color(const std::uint8_t* e)
{
    edid_print("\nColor/Luminance Description:\n");
    // Stored in tenths and divided with integer arithmetic, so 3005 prints 300 cd/m^2.
    edid_print("\tMax. Luminance:\t%d cd/m^2\n", static_cast<int>(ReadLe16(e + LUMINANCE) / 10));
    // Sign-magnitude: bit 7 gives the sign and bits 6-0 the size.
    edid_print("\tOffset:\t\t%c%d\n", (e[OFFSET] & 0x80) ? '-' : '+', e[OFFSET] & 0x7F);
    // Gammas are stored as gamma x 100 minus 100, so 120 prints 2.20. White gamma is always
    // printed; red, green and blue only when not 255.
    edid_print("\tWhite gamma:\t%1.2f\n", (e[GAMMAS] + 100) / 100.0);
    if (e[GAMMAS + 1] != 255)
        edid_print("\tRed gamma:\t%1.2f\n", (e[GAMMAS + 1] + 100) / 100.0);
    if (e[GAMMAS + 2] != 255)
        edid_print("\tGreen gamma:\t%1.2f\n", (e[GAMMAS + 2] + 100) / 100.0);
    if (e[GAMMAS + 3] != 255)
        edid_print("\tBlue gamma:\t%1.2f\n", (e[GAMMAS + 3] + 100) / 100.0);
    edid_print("\tAdjustable gamma is %ssupported\n", edid_not(e[GAMMA_FLAGS] & 0x80));
    edid_print("\tDisplay conforms to %sstandard RBG model\n", (e[GAMMA_FLAGS] & 0x40) ? "" : "non-");
    // The ten chromaticity bytes use the same packing as EDID 1.x, so the shared table printer
    // decodes them.
    print_color_characteristics(e + CHROMA);
    // Two five-byte white points, each laid out as index, low bits of x (bits 3-2) and y (bits
    // 1-0), x high byte, y high byte, gamma.
    const std::uint8_t* points[2] = {e + WHITE_POINTS, e + WHITE_POINTS + 5};
    // The section header is skipped when both indices are 0, and a point with index 0 is skipped
    // inside the loop.
    if (points[0][0] == 0 && points[1][0] == 0)
        return;
    edid_print("\tAdd. Color Point Data:\n");
    for (const std::uint8_t* p : points) {
        if (p[0] == 0)
            continue;
        edid_print("\t\tWhite Point Index %d", int{p[0]});
        // edid_coordinate keeps only the two low bits it is given, which is why x passes p[1]
        // shifted right by 2.
        edid_print("\tWhite X:\t%01.4f\n", edid_coordinate(p[2], p[1] >> 2));
        edid_print("\t\t\t\t\tWhite Y:\t%01.4f\n", edid_coordinate(p[3], p[1]));
        edid_print("\t\t\t\t\tWhite Gamma:\t%1.2f\n", (p[4] + 100) / 100.0);
    }
}

void print_spatial(const std::uint8_t* e)
{
    edid_print("\nSpatial Description:\n");
    const unsigned width = ReadLe16(e + IMAGE_SIZE), height = ReadLe16(e + IMAGE_SIZE + 2);
    // Image size is printed only when both sides are non-zero; addressability is printed whatever
    // its value.
    if (width != 0 && height != 0)
        edid_print("\tMaximum Image Size (horz x vert):\t%d x %d mm\n", static_cast<int>(width),
                   static_cast<int>(height));
    edid_print("\tMaximum addressibility (horz x vert):\t%d x %d pixels\n",
               static_cast<int>(ReadLe16(e + ADDRESSABILITY)), static_cast<int>(ReadLe16(e + ADDRESSABILITY + 2)));
    // Pitch is in hundredths of a millimetre, so 25 prints 0.25 mm; a zero on either axis
    // suppresses the line.
    if (e[PITCH] != 0 && e[PITCH + 1] != 0)
        edid_print("\tDot/Pixel pitch (horz x vert):\t\t%2.2f x %2.2f mm\n", e[PITCH] / 100.0, e[PITCH + 1] / 100.0);

    edid_print("\nGTF support:\n");
    // Maps one GTF nibble to text; codes 3 through 14 have no text and print no line at all.
    const auto gtf = [](const char* format, unsigned code) {
        const char* text = code == 0 ? "No GTF support"
                           : code == 1 ? "Standard CRT parameters"
                           : code == 2 ? "Default reduced blanking"
                           : code == 0xF ? "Custom parameters"
                                         : nullptr;
        if (text)
            edid_print(format, text);
    };
    gtf("\tGTF set 1:\t\t\t%s\n", e[GTF] >> 4);
    gtf("\tGTF set 2:\t\t\t%s\n", e[GTF] & 0xF);
}

}  // namespace

int decode_edid2(std::span<const std::uint8_t> edid)
{
    // Returns 1 for an empty span or a version nibble other than 2 before any length check, so
    // decode_edid reports an unsupported version for short non-2.0 input.
    if (edid.empty() || (edid[0] >> 4) != 2)
        return 1;
    // The whole 256-byte structure must have been read, and its bytes, checksum byte included,
    // must sum to 0 modulo 256. The helpers below and print_tables rely on this length.
    if (edid.size() < EDID_BUFFER_SIZE || edid_checksum(edid.data(), 0, EDID_BUFFER_SIZE) != 0)
        return 2;
    const std::uint8_t* e = edid.data();
    print_identity(e);
    edid_print("\nDisplay Interface Information:\n");
    print_interface(e, true);
    // The secondary interface is printed only when its connector nibble is non-zero.
    if ((e[CONNECTORS] & 0xF) != 0)
        print_interface(e, false);
    print_device(e);
    print_color(e);
    print_spatial(e);
    print_tables(e);
    return 0;
}
