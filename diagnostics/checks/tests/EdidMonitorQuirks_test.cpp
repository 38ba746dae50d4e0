// The EDID decoder over what real monitors write beside the letter of the standard: unused
// standard timings as 00 00, a gamma byte of 255, range limits with rate offsets, unused
// descriptors filled with 01. Each case is a small block made here, and the test checks the
// exact lines of the part of the log it touches.

#include "diagnostics/checks/EdidDecoder.h"

#include "InfoFixture.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using Entry = std::pair<std::uint8_t, std::uint8_t>;

constexpr const char* STANDARD_HEADING = "\nStandard Timings:\n\tResolution  @ Refresh Rates (Hz)\n"
                                         "\t--------------------------------\n";
constexpr const char* FA_HEADING = "\tStandard Timings:\n\t\t\tResolution  @ Refresh Rates (Hz)\n"
                                   "\t\t\t--------------------------------\n";

// A plain EDID 1.x block of the given revision: header, maker "QKT", an analog input, gamma
// 2.20, no established or standard timings (all entries 01 01), and four descriptors that
// the cases replace: a monitor name and three of a data type the decoder shows as bytes.
std::vector<std::uint8_t> edid_block(std::uint8_t revision)
{
    std::vector<std::uint8_t> e(EDID_BLOCK_SIZE, 0);
    const std::uint8_t header[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    std::copy(std::begin(header), std::end(header), e.begin());
    e[8] = 0x45, e[9] = 0x74;   // QKT
    e[18] = 1, e[19] = revision;
    e[23] = 120;
    for (std::size_t i = 38; i < 54; ++i)
        e[i] = 0x01;
    const std::uint8_t name[18] = {0, 0, 0, 0xFC, 0, 'F', 'i', 'x', 't', 'u', 'r', 'e', 0x0A, ' ', ' ', ' ', ' ', ' '};
    std::copy(std::begin(name), std::end(name), e.begin() + 54);
    for (std::size_t d = 72; d < 126; d += EDID_DESCRIPTOR_SIZE)
        e[d + 3] = 0x10;
    return e;
}

void seal(std::vector<std::uint8_t>& e)
{
    e[127] = 0;
    e[127] = static_cast<std::uint8_t>(0 - edid_checksum(e.data(), 0, EDID_BLOCK_SIZE));
}

// The text from the end of `from` (its first occurrence at or after `after`) to the start
// of the next `to`; "<missing>" when either is not there.
std::string between(const std::string& text, const std::string& from, const std::string& to,
                    const std::string& after = "")
{
    const std::size_t anchor = text.find(after);
    const std::size_t start = anchor == std::string::npos ? anchor : text.find(from, anchor);
    if (start == std::string::npos)
        return "<missing>";
    const std::size_t end = text.find(to, start + from.size());
    if (end == std::string::npos)
        return "<missing>";
    return text.substr(start + from.size(), end - start - from.size());
}

std::string repeat(const std::string& part, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += part;
    return all;
}

class EdidQuirks : public InfoTest {
protected:
    // The log of decoding `edid` (sealed here), which must decode.
    std::string decode_block(std::vector<std::uint8_t> edid)
    {
        reset_test_run_state();
        start();
        seal(edid);
        EXPECT_EQ(decode_edid(edid), 0);
        return log_text();
    }
    std::string monitor_descriptor(const std::vector<std::uint8_t>& d, std::uint8_t revision)
    {
        reset_test_run_state();
        start();
        print_monitor_descriptor(d.data(), revision);
        return log_text();
    }
};

}  // namespace

// The block's eight entries: 00 00 is unused as 01 01 is, and so is an entry with one byte
// equal to 1; the heading shows only above a used entry. Only both bytes 0 make an entry
// unused: 00 40 is a mode.
TEST_F(EdidQuirks, UnusedStandardTimingsPrintNothing)
{
    struct Case {
        const char* name;
        std::uint8_t revision;
        std::vector<Entry> entries;   // the first ones; the rest stay 01 01
        std::string section;          // between the established timings and the descriptors
    } cases[] = {
        {"all 01 01", 3, {}, ""},
        {"all 00 00 at 1.3", 3, std::vector<Entry>(8, {0, 0}), ""},
        {"all 00 00 at 1.2", 2, std::vector<Entry>(8, {0, 0}), ""},
        {"00 01 and 01 00", 3, {{0, 1}, {1, 0}, {0, 1}, {1, 0}}, ""},
        {"00 00 around one mode", 3, {{0, 0}, {0x61, 0x40}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
         std::string(STANDARD_HEADING) + "\t1024 x 768 @ 60\n"},
        {"each unused kind beside 16:10", 3, {{0, 1}, {1, 1}, {0, 0}, {0xB3, 0x00}},
         std::string(STANDARD_HEADING) + "\t1680 x 1050 @ 60\n"},
        {"00 40 is a mode", 3, {{0, 0x40}, {0, 0}},
         std::string(STANDARD_HEADING) + "\t248 x 186 @ 60\n"},
    };
    for (const Case& c : cases) {
        auto edid = edid_block(c.revision);
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            edid[38 + 2 * i] = c.entries[i].first;
            edid[39 + 2 * i] = c.entries[i].second;
        }
        const std::string log = decode_block(edid);
        EXPECT_EQ(between(log, "\t--------------------------------\n", "\nDetailed Timings:\n",
                          "\nEstablished Timings Supported:\n"),
                  c.section)
            << c.name << "\n"
            << log;
    }
}

// The six entries of a standard-timing descriptor follow the same rule; each entry keeps
// its indent, and "None" stands when no entry is used (an entry such as B3 00, 16:10 at
// 60 Hz, is one).
TEST_F(EdidQuirks, UnusedEntriesOfTheStandardTimingDescriptorPrintNothing)
{
    struct Case {
        const char* name;
        std::uint8_t revision;
        std::vector<Entry> entries;   // all six
        std::string text;
    } cases[] = {
        {"all 00 00", 3, std::vector<Entry>(6, {0, 0}), std::string(FA_HEADING) + "\t\t\tNone\n"},
        {"all 01 01", 3, std::vector<Entry>(6, {1, 1}), std::string(FA_HEADING) + "\t\t\tNone\n"},
        {"the unused kinds", 3, {{0, 1}, {1, 0}, {0, 0}, {1, 1}, {0, 0}, {1, 0}},
         std::string(FA_HEADING) + "\t\t\tNone\n"},
        {"one 16:10 mode at 60 Hz", 3, {{0xB3, 0x00}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
         std::string(FA_HEADING) + "\t\t\t1680 x 1050 @ 60\n" + repeat("\t\t", 5)},
        {"one mode among the unused kinds", 3, {{0x61, 0x40}, {0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}},
         std::string(FA_HEADING) + "\t\t\t1024 x 768 @ 60\n" + repeat("\t\t", 5)},
        {"00 00 after a mode at 1.2", 2, {{0x61, 0x00}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
         std::string(FA_HEADING) + "\t\t\t1024 x 1024 @ 60\n" + repeat("\t\t", 5)},
        {"00 00 between modes", 3, {{1, 1}, {0, 0}, {0xB3, 0x00}, {0, 0}, {0x81, 0xC0}, {1, 1}},
         std::string(FA_HEADING) + repeat("\t\t", 2) + "\t\t\t1680 x 1050 @ 60\n" + "\t\t" +
             "\t\t\t1280 x 720 @ 60\n" + "\t\t"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> d(EDID_DESCRIPTOR_SIZE, 0);
        d[3] = 0xFA;
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            d[5 + 2 * i] = c.entries[i].first;
            d[6 + 2 * i] = c.entries[i].second;
        }
        d[17] = 0x0A;
        EXPECT_EQ(monitor_descriptor(d, c.revision), c.text) << c.name;
    }
}

// A gamma byte of 255 is a number (3.55) up to EDID 1.2; from 1.3 on it says that the gamma
// is given in an extension block.
TEST_F(EdidQuirks, GammaOf255FromRevisionThreeIsInAnExtension)
{
    struct Case {
        std::uint8_t revision;
        std::uint8_t gamma;
        const char* line;
    } cases[] = {
        {2, 254, "\tGamma:\t\t3.54\n"},
        {2, 255, "\tGamma:\t\t3.55\n"},
        {3, 120, "\tGamma:\t\t2.20\n"},
        {3, 254, "\tGamma:\t\t3.54\n"},
        {3, 255, "\tGamma:\t\tDefined in an extension block\n"},
        {4, 255, "\tGamma:\t\tDefined in an extension block\n"},
    };
    for (const Case& c : cases) {
        auto edid = edid_block(c.revision);
        edid[23] = c.gamma;
        const std::string log = decode_block(edid);
        EXPECT_EQ("\tGamma:" + between(log, "\tGamma:", "\tDPMS Flags:"), c.line)
            << int{c.revision} << " " << int{c.gamma} << "\n"
            << log;
    }
}

// The offset flags of a range-limits descriptor (byte 4) add 255 to the rates from EDID 1.4
// on: per pair (vertical bits 1-0, horizontal bits 3-2) 10 to the maximum, 11 to both, the
// reserved 01 to neither. Before 1.4 the byte is reserved and changes nothing.
TEST_F(EdidQuirks, RangeLimitOffsetsApplyFromRevisionFour)
{
    struct Case {
        std::uint8_t flags;
        std::uint8_t revision;
        int min_vertical, max_vertical, min_horizontal, max_horizontal;
    } cases[] = {
        {0x00, 3, 48, 255, 30, 134},  {0x00, 4, 48, 255, 30, 134},
        {0x02, 3, 48, 255, 30, 134},  {0x02, 4, 48, 510, 30, 134},
        {0x03, 3, 48, 255, 30, 134},  {0x03, 4, 303, 510, 30, 134},
        {0x08, 3, 48, 255, 30, 134},  {0x08, 4, 48, 255, 30, 389},
        {0x0C, 3, 48, 255, 30, 134},  {0x0C, 4, 48, 255, 285, 389},
        {0x0F, 4, 303, 510, 285, 389}, {0x05, 4, 48, 255, 30, 134},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> d = {0, 0, 0, 0xFD, c.flags, 48, 255, 30, 134, 60, 0x0A,
                                             0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
        const std::string expected = "\tMonitor Range Limits:\tMin Vert. Rate:\t" + std::to_string(c.min_vertical) +
                                     " Hz\n\t\t\t\t\t\tMax Vert. Rate:\t" + std::to_string(c.max_vertical) +
                                     " Hz\n\t\t\t\t\t\tMin Horz. Rate:\t" + std::to_string(c.min_horizontal) +
                                     " kHz\n\t\t\t\t\t\tMax Horz. Rate:\t" + std::to_string(c.max_horizontal) +
                                     " kHz\n\t\t\t\t\t\tMax Pixel Clk:\t600 MHz\n";
        EXPECT_EQ(monitor_descriptor(d, c.revision), expected) << std::hex << int{c.flags} << " " << int{c.revision};
    }
}

// Inside a block the descriptor takes the block's revision: the monitor of 1.4 whose
// horizontal rates are 389 kHz, and the same bytes in a 1.3 block.
TEST_F(EdidQuirks, RangeLimitsInABlockFollowItsRevision)
{
    const std::uint8_t range[18] = {0, 0, 0, 0xFD, 0x0C, 0x3C, 0xF0, 0x86, 0x86, 0x3C, 0x00,
                                    0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
    struct Case {
        std::uint8_t revision;
        const char* horizontal;
    } cases[] = {
        {4, "\t\t\t\t\t\tMin Horz. Rate:\t389 kHz\n\t\t\t\t\t\tMax Horz. Rate:\t389 kHz\n"},
        {3, "\t\t\t\t\t\tMin Horz. Rate:\t134 kHz\n\t\t\t\t\t\tMax Horz. Rate:\t134 kHz\n"},
    };
    for (const Case& c : cases) {
        auto edid = edid_block(c.revision);
        std::copy(std::begin(range), std::end(range), edid.begin() + 72);
        const std::string log = decode_block(edid);
        EXPECT_EQ(between(log, "\tDescriptor 2: ", "\tDescriptor 3: "),
                  std::string("\tMonitor Range Limits:\tMin Vert. Rate:\t60 Hz\n\t\t\t\t\t\tMax Vert. Rate:\t240 Hz\n") +
                      c.horizontal + "\t\t\t\t\t\tMax Pixel Clk:\t600 MHz\n\n")
            << int{c.revision} << "\n"
            << log;
    }
}

// A descriptor of eighteen bytes 01 is unused and says so in one line, in any of the four
// places; one other byte makes it a detailed timing again, and all zeros stay a
// manufacturer-defined descriptor.
TEST_F(EdidQuirks, ADescriptorFilledWithOnesIsUnused)
{
    const std::string unused = "Unused Descriptor\n\n";
    const std::string one_pixel_timing = "Detailed Timing Descriptor\n\t\tPixel Clock:\t\t\t2.57 MHz\n"
                                         "\t\tHorizontal Active Area:\t\t1 pixels\n";
    struct Case {
        const char* name;
        std::size_t place;   // 0-3
        std::uint8_t fill;
        std::vector<std::pair<std::size_t, std::uint8_t>> changed;   // bytes other than the fill
        std::string text;   // the descriptor's text, whole for an unused one, else how it begins
    } cases[] = {
        {"all 01 first", 0, 0x01, {}, unused},
        {"all 01 second", 1, 0x01, {}, unused},
        {"all 01 last", 3, 0x01, {}, unused},
        {"01 with a flags byte", 1, 0x01, {{17, 0x1E}}, one_pixel_timing},
        {"01 with a last data byte", 3, 0x01, {{16, 0x00}}, one_pixel_timing},
        {"01 with a clock byte", 1, 0x01, {{0, 0x02}}, "Detailed Timing Descriptor\n\t\tPixel Clock:\t\t\t2.58 MHz\n"},
        {"all 00", 1, 0x00, {}, "\tManufacturer-Defined Data Type 00:\n\t\t\t00 00 00 00 00 00 00 00 00 00 00 00 00 \n\n"},
    };
    for (const Case& c : cases) {
        auto edid = edid_block(3);
        const std::size_t at = 54 + EDID_DESCRIPTOR_SIZE * c.place;
        std::fill(edid.begin() + at, edid.begin() + at + EDID_DESCRIPTOR_SIZE, c.fill);
        for (const auto& [offset, value] : c.changed)
            edid[at + offset] = value;
        const std::string log = decode_block(edid);
        const std::string label = "\tDescriptor " + std::to_string(c.place + 1) + ": ";
        const std::size_t start = log.find(label);
        ASSERT_NE(start, std::string::npos) << c.name << "\n" << log;
        const std::size_t end = c.place == 3 ? log.size() : log.find("\tDescriptor " + std::to_string(c.place + 2));
        const std::string text = log.substr(start + label.size(), end - start - label.size());
        if (c.text == unused)
            EXPECT_EQ(text, c.text) << c.name << "\n" << log;
        else
            EXPECT_EQ(text.substr(0, c.text.size()), c.text) << c.name << "\n" << log;
        EXPECT_EQ(count(log, "Unused Descriptor"), c.text == unused ? 1u : 0u) << c.name;
    }
}
