/*
 * Decodes the variable area of an EDID 2.0 structure, bytes 0x80 through 0xFE, whose contents are
 * declared by the two count bytes at 0x7E. print_tables reads the counts, then walks the area in a
 * fixed order: luminance table, frequency ranges, detailed range limits, timing codes, detailed
 * timings. One table_walk hands out consecutive entries to all five sections. Once any entry would
 * reach the checksum byte the walk stops for good, so an oversized count prints only the entries
 * that fit and nothing from the later sections.
 */
#include "base/ByteOrder.h"
#include "diagnostics/checks/Edid2Layout.h"
#include "diagnostics/checks/EdidDecoder.h"

namespace edid2 {

namespace {

// Joins a low byte with the low nibble of `high_nibble` into a 12-bit value: low 0x20 and high
// 0x15 give 0x520, which is 1312.
unsigned twelve_bits(std::uint8_t low, std::uint8_t high_nibble) { return low | unsigned{high_nibble & 0xFu} << 8; }

// Walks the variable area, handing out entries while they fit before the checksum byte.
class table_walk {
public:
    explicit table_walk(const std::uint8_t* edid) : edid_(edid) {}
    const std::uint8_t* take(std::size_t size)
    {
        // An entry fits only if its last byte is at most 0xFE; from 0xF0, take(18) would end at
        // 0x102 and fails. ended_ latches, so even a smaller later request fails and no section
        // after a truncated one is printed.
        if (ended_ || at_ + size > CHECKSUM) {
            ended_ = true;
            return nullptr;
        }
        const std::uint8_t* entry = edid_ + at_;
        at_ += size;
        return entry;
    }

private:
    const std::uint8_t* edid_;
    // Starts at the first table byte and only moves forward.
    std::size_t at_ = TABLES;
    bool ended_ = false;
};

void print_luminance_table(table_walk& walk)
{
    // Header byte: bit 7 selects three values per entry instead of one, and bits 4-0 give up to 31
    // entries.
    const std::uint8_t* header = walk.take(1);
    if (!header)
        return;
    const bool three = (*header & 0x80) != 0;
    const unsigned entries = *header & 0x1F;
    edid_print("\nLuminance Table:\n");
    edid_print("\tSub-channel:\t   0%s\n", three ? "\t   1\t   2" : "");
    edid_print("\t\t\t----%s\n", three ? "\t----\t----" : "");
    for (unsigned i = 0; i < entries; ++i) {
        const std::uint8_t* v = walk.take(three ? 3 : 1);
        // A short entry ends both this table and the whole walk.
        if (!v)
            return;
        if (three)
            edid_print("\tValue #%d:\t0x%2.2X\t0x%2.2X\t0x%2.2X\n", static_cast<int>(i + 1), unsigned{v[0]},
                       unsigned{v[1]}, unsigned{v[2]});
        else
            edid_print("\tValue #%d:\t0x%2.2X\n", static_cast<int>(i + 1), unsigned{v[0]});
    }
}

// Eight bytes: four single-byte rates, then the minimum and maximum pixel rates as little-endian
// words.
void print_frequency_range(const std::uint8_t* r, int number)
{
    edid_print("\nFrequency range limits #%d:\n", number);
    edid_print("\tMin. frame/field rate:\t\t%d Hz\n", int{r[0]});
    edid_print("\tMax. frame/field rate:\t\t%d Hz\n", int{r[1]});
    edid_print("\tMin. line rate:\t\t\t%d kHz\n", int{r[2]});
    edid_print("\tMax. line rate:\t\t\t%d kHz\n", int{r[3]});
    edid_print("\tMin. pixel rate:\t\t%d MHz\n", static_cast<int>(ReadLe16(r + 4)));
    edid_print("\tMax. pixel rate:\t\t%d MHz\n", static_cast<int>(ReadLe16(r + 6)));
}

// A detailed range limit:
//   0-1 min pixel clock, 2-3 max (10 kHz)   4, 5, 6 min/max horizontal blanking (low bytes,
//   high nibbles in 6: min high, max low)   7, 8, 9 the same for vertical blanking
//   10-13 min/max horizontal and vertical sync offset   14-17 the same for sync widths
//   18-20 image size (12 bits each, as in a detailed timing)   21-23 active area
//   24, 25 borders   26 flags: bit 7 interlaced; analog: the sync bits 4-1 of a detailed
//   timing; digital: bit 3 LP polarity high, bit 2 FLM polarity high, bit 1 both edges
void print_range_limit(const std::uint8_t* r, bool analog)
{
    edid_print("\nDetailed Timing Descriptor\n");
    // Pixel clocks are in units of 10 kHz, so 2500 prints 25.00 MHz.
    edid_print("\t\tMin. Pixel Clock:\t\t%3.2f MHz\n", ReadLe16(r) / 100.0);
    edid_print("\t\tMax. Pixel Clock:\t\t%3.2f MHz\n", ReadLe16(r + 2) / 100.0);
    // The high nibble of r[6] extends the minimum blanking and its low nibble the maximum;
    // twelve_bits masks off the other nibble.
    edid_print("\t\tMin. Horz. Blanking:\t\t%d pixels\n", static_cast<int>(twelve_bits(r[4], r[6] >> 4)));
    edid_print("\t\tMax. Horz. Blanking:\t\t%d pixels\n", static_cast<int>(twelve_bits(r[5], r[6])));
    edid_print("\t\tMin. Vert. Blanking:\t\t%d pixels\n", static_cast<int>(twelve_bits(r[7], r[9] >> 4)));
    edid_print("\t\tMax. Vert. Blanking:\t\t%d pixels\n", static_cast<int>(twelve_bits(r[8], r[9])));
    edid_print("\t\tMin. Horz. Sync Offset:\t\t%d pixels\n", int{r[10]});
    edid_print("\t\tMax. Horz. Sync Offset:\t\t%d pixels\n", int{r[11]});
    edid_print("\t\tMin. Vert. Sync Offset:\t\t%d pixels\n", int{r[12]});
    edid_print("\t\tMax. Vert. Sync Offset:\t\t%d pixels\n", int{r[13]});
    edid_print("\t\tMin. Horz. Sync Pulse Width:\t%d pixels\n", int{r[14]});
    edid_print("\t\tMax. Horz. Sync Pulse Width:\t%d pixels\n", int{r[15]});
    edid_print("\t\tMin. Vert. Sync Pulse Width:\t%d pixels\n", int{r[16]});
    edid_print("\t\tMax. Vert. Sync Pulse Width:\t%d pixels\n", int{r[17]});
    // Image size and active area each pack two 12-bit values in three bytes: the third byte's high
    // nibble extends the first value and its low nibble the second.
    edid_print("\t\tImage Size:\t\t\t%d x %d mm\n", r[18] | (r[20] & 0xF0) << 4, r[19] | (r[20] & 0x0F) << 8);
    edid_print("\t\tHorz. Active Area:\t\t%d pixels\n", r[21] | (r[23] & 0xF0) << 4);
    edid_print("\t\tVert. Active Area:\t\t%d pixels\n", r[22] | (r[23] & 0x0F) << 8);
    edid_print("\t\tHorz. Border:\t\t\t%d pixels\n", int{r[24]});
    edid_print("\t\tVert. Border:\t\t\t%d pixels\n", int{r[25]});
    const std::uint8_t flags = r[26];
    edid_print("\t\tFlags:\t\t\t\t%sInterlaced\n", (flags & 0x80) ? "" : "Non-");
    // What the flags mean depends on the primary interface type passed in by print_tables. Analog
    // reuses the detailed-timing sync decoding; any other type gets the digital polarity bits.
    if (analog) {
        print_sync_lines(flags);
        return;
    }
    edid_print("\t\t\t\t\t\tLP polarity is active %s\n", (flags & 0x08) ? "high" : "low");
    edid_print("\t\t\t\t\t\tFLM polarity is active %s\n", (flags & 0x04) ? "high" : "low");
    edid_print("\t\t\t\t\t\tData transferred on %s of shift clock\n",
               (flags & 0x02) ? "both\n\t\t\t\t\t\tedges" : "single\n\t\t\t\t\t\tedge");
}

// A timing code: 0 active pixels per line (x 16 + 256), 1 refresh rate, 2 aspect ratio
// (x:100), 3 flags: 7 reduced blanking, 6 interlaced, 5 stereo, 4 portrait, 3 LP polarity
// high, 2 FLM polarity high, 1 both edges.
void print_timing_code(const std::uint8_t* t, int number)
{
    const std::uint8_t flags = t[3];
    edid_print("\nTiming Code #%d:\n", number);
    // Line length is stored in steps of 16 from 256, so 64 gives 1280 pixels, and the byte range
    // covers 256 to 4336.
    edid_print("\tActive pixels per line:\t\t%d\n", t[0] * 16 + 256);
    edid_print("\tRefresh rate:\t\t\t%d Hz\n", int{t[1]});
    // The aspect ratio is printed as the raw byte over 100.
    edid_print("\tFormat aspect ratio:\t\t%d:100\n", int{t[2]});
    edid_print("\t%seduced blanking\n", (flags & 0x80) ? "R" : "No r");
    edid_print("\t%snterlaced\n", (flags & 0x40) ? "I" : "Non-i");
    edid_print("\t%stereo\n", (flags & 0x20) ? "S" : "No s");
    edid_print("\t%s mode\n", (flags & 0x10) ? "Portrait" : "Landscape");
    edid_print("\tLP polarity is active %s\n", (flags & 0x08) ? "high" : "low");
    edid_print("\tFLM polarity is active %s\n", (flags & 0x04) ? "high" : "low");
    edid_print("\tData transferred on %s of shift clock\n", (flags & 0x02) ? "both edges" : "single edge");
}

}  // namespace

void print_tables(const unsigned char* e)
{
    // For example, 0xA3 at 0x7E gives one luminance table, two frequency ranges and three range
    // limits, and 0x1A at 0x7F gives three timing codes and two detailed timings.
    const unsigned luminance = e[COUNTS] >> 7;
    const unsigned ranges = (e[COUNTS] >> 4) & 7;
    const unsigned limits = e[COUNTS] & 0xF;
    const unsigned codes = e[COUNTS + 1] >> 3;
    const unsigned timings = e[COUNTS + 1] & 7;
    edid_print("\nTable counts:\n");
    edid_print("\tLuminance:\t\t\t%d\n", static_cast<int>(luminance));
    edid_print("\tFrequency ranges:\t\t%d\n", static_cast<int>(ranges));
    edid_print("\tDetailed range limits:\t\t%d\n", static_cast<int>(limits));
    edid_print("\tTiming codes:\t\t\t%d\n", static_cast<int>(codes));
    edid_print("\tDetailed timings:\t\t%d\n", static_cast<int>(timings));

    // Analog means interface type 1 or 2, the same test print_interface applies to the primary
    // interface.
    const unsigned primary = e[INTERFACES] >> 4;
    const bool analog = primary == 1 || primary == 2;
    // A single walk for all sections keeps each entry directly after the previous one, so the
    // sections must be visited in this order.
    table_walk walk(e);
    // The luminance count is one bit, so there is at most one table.
    if (luminance)
        print_luminance_table(walk);
    for (unsigned i = 0; i < ranges; ++i)
        if (const std::uint8_t* r = walk.take(FREQUENCY_RANGE_SIZE))
            print_frequency_range(r, static_cast<int>(i + 1));
    for (unsigned i = 0; i < limits; ++i)
        if (const std::uint8_t* r = walk.take(RANGE_LIMIT_SIZE))
            print_range_limit(r, analog);
    for (unsigned i = 0; i < codes; ++i)
        if (const std::uint8_t* t = walk.take(TIMING_CODE_SIZE))
            print_timing_code(t, static_cast<int>(i + 1));
    for (unsigned i = 0; i < timings; ++i)
        if (const std::uint8_t* d = walk.take(EDID_DESCRIPTOR_SIZE))
            print_detailed_timing(d);
}

}  // namespace edid2
