/*
 * Checks the helpers behind the VESA checks with hand-made lists: sorting, visiting orders, the
 * count of mode sets, the row flags, and the texts for colours, memory models and error status. It
 * then builds the mode list from the simulated BIOS and checks the marks, the selection bitmap,
 * the mode-information record, the log table's layout and the frame-clear limit. A built list
 * holds each mode number in its low bits and its marks in high bits (0x1000, 0x2000, 0x4000 and
 * 0x8000 appear here) and ends with VESA_LIST_END. Only unmarked entries take part.
 */
#include "RenderFixture.h"

#include "diagnostics/checks/VesaTests.h"
#include "testsupport/CaseName.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace {

using Modes = std::vector<std::uint16_t>;

// A list as the BIOS gives it, ended by the terminator.
Modes listed(Modes modes)
{
    // The orders and counts stop at VESA_LIST_END, so hand-made lists need it appended.
    modes.push_back(VESA_LIST_END);
    return modes;
}

TEST(VesaSortModes, SortsByModeNumberAndKeepsTheMarks)
{
    // Sorting compares the mode number only and keeps each entry's marks: 0x8100 (0x100) comes
    // first, and 0x1107 (0x107) falls between 0x101 and 0x2111 (0x111).
    Modes entries{0x118, 0x2111, 0x101, 0x8100, 0x1107, 0x114};
    sort_modes(entries, entries.size());
    EXPECT_EQ(entries, (Modes{0x8100, 0x101, 0x1107, 0x2111, 0x114, 0x118}));
}

TEST(VesaSortModes, EqualNumbersKeepTheirOrder)
{
    Modes entries{0x2111, 0x111, 0x101};
    sort_modes(entries, entries.size());
    // 0x2111 and 0x111 compare equal, so they stay in their given order after 0x101.
    EXPECT_EQ(entries, (Modes{0x101, 0x2111, 0x111}));
}

TEST(VesaSortModes, CountsOutsideTheRuleLeaveTheListAlone)
{
    Modes entries(300, 0x111);
    entries[0] = 0x118;
    // Counts of 0, 256 and 299 all leave the list as it was, even with 0x118 out of order at the
    // front.
    for (std::size_t count : {std::size_t{0}, std::size_t{256}, std::size_t{299}}) {
        Modes copy = entries;
        sort_modes(copy, count);
        EXPECT_EQ(copy, entries) << count;
    }
    Modes short_list{0x118, 0x101};
    // A count larger than the vector, and a count of one, both leave the list unchanged.
    sort_modes(short_list, 3);   // more than the entries given
    EXPECT_EQ(short_list, (Modes{0x118, 0x101}));
    sort_modes(short_list, 1);
    EXPECT_EQ(short_list, (Modes{0x118, 0x101}));
}

struct order_case {
    const char* name;
    VesaOrder order;
    Modes list;      // BIOS order, without the terminator
    Modes expected;
};

class VesaOrders : public ::testing::TestWithParam<order_case> {};

TEST_P(VesaOrders, VisitTheModesTakingPart)
{
    const order_case& c = GetParam();
    EXPECT_EQ(vesa_order_modes(c.order, listed(c.list)), c.expected);
}

// Marked entries (0x1107, 0x8100, 0x2101, 0x4105) are skipped by every order. Pairs of three modes
// give 2+2+2 + 2+2 = 10 sets, two modes give 4, and one gives none; an empty list or one with
// nothing taking part yields no sets.
INSTANTIATE_TEST_SUITE_P(
    Table, VesaOrders,
    ::testing::Values(
        order_case{"bios", VesaOrder::Bios, {0x112, 0x1107, 0x101, 0x8100, 0x111}, {0x112, 0x101, 0x111}},
        order_case{"ascending", VesaOrder::Ascending, {0x112, 0x1107, 0x101, 0x8100, 0x111}, {0x101, 0x111, 0x112}},
        order_case{"descending", VesaOrder::Descending, {0x112, 0x1107, 0x101, 0x8100, 0x111}, {0x112, 0x111, 0x101}},
        order_case{"pairs_of_three", VesaOrder::Combination, {0x112, 0x101, 0x111},
                   {0x101, 0x111, 0x101, 0x112, 0x101, 0x101, 0x111, 0x112, 0x111, 0x111}},
        order_case{"pairs_of_two", VesaOrder::Combination, {0x111, 0x101}, {0x101, 0x111, 0x101, 0x101}},
        order_case{"pairs_of_one", VesaOrder::Combination, {0x111, 0x2101}, {}},
        order_case{"pairs_skip_marked", VesaOrder::Combination, {0x4105, 0x111, 0x101},
                   {0x101, 0x111, 0x101, 0x101}},
        order_case{"nothing_taking_part", VesaOrder::Ascending, {0x1107, 0x8100}, {}},
        order_case{"empty_list", VesaOrder::Bios, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VesaOrders, PairsOfFourMakeEighteenSets)
{
    const Modes sets = vesa_order_modes(VesaOrder::Combination, listed({0x104, 0x103, 0x102, 0x101}));
    EXPECT_EQ(sets, (Modes{0x101, 0x102, 0x101, 0x103, 0x101, 0x104, 0x101, 0x101, 0x102, 0x103, 0x102, 0x104,
                           0x102, 0x102, 0x103, 0x104, 0x103, 0x103}));
    // n*n+n-2 for n = 4: the first mode pairs with three later ones plus itself (8 sets), the
    // second with two (6), the third with one (4), and the highest never leads a pair.
    EXPECT_EQ(sets.size(), 4u * 4 + 4 - 2);
}

TEST(VesaOrders, ListWithoutTerminatorStopsAtItsEnd)
{
    // A list filled to VESA_MODE_LIST_SIZE with no terminator is counted to its end; all its
    // entries take part, and descending visits every one.
    const Modes full(VESA_MODE_LIST_SIZE, 0x111);
    EXPECT_EQ(vesa_list_count(full), VESA_MODE_LIST_SIZE);
    EXPECT_EQ(vesa_taking_part(full), VESA_MODE_LIST_SIZE);
    EXPECT_EQ(vesa_order_modes(VesaOrder::Descending, full).size(), VESA_MODE_LIST_SIZE);
}

struct remaining_case {
    std::uint32_t vesa_seq;
    std::uint32_t taking_part;
    std::uint32_t expected;
};

class VesaRemaining : public ::testing::TestWithParam<remaining_case> {};

TEST_P(VesaRemaining, CountsEveryModeSetOfTheChosenOrders)
{
    // Each order bit adds its visit count: BIOS, ascending and descending add n each, and pairs
    // add n*n+n-2. So 0xF of 3 modes is 3+3+3+10 = 19 and 0x9 of 11 is 11 + 130; bits above 0xF
    // add nothing, and pairs of one or zero modes add 0.
    EXPECT_EQ(vesa_tests_remaining(GetParam().vesa_seq, GetParam().taking_part), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, VesaRemaining,
                         ::testing::Values(remaining_case{0x1, 3, 3}, remaining_case{0x7, 3, 9},
                                           remaining_case{0x8, 3, 10}, remaining_case{0xF, 3, 19},
                                           remaining_case{0x8, 1, 0}, remaining_case{0x8, 0, 0},
                                           remaining_case{0xFF0, 5, 0}, remaining_case{0x9, 11, 11 + 130}),
                         [](const auto& info) {
                             return "Orders0x" + case_name::hex(info.param.vesa_seq) + "Of" +
                                    std::to_string(info.param.taking_part) + "Modes";
                         });

struct flags_case {
    bool passed;
    int code;
    std::uint16_t error_status;
    const char* result;
    const char* error;
};

std::string flags_name(const flags_case& c)
{
    const char* const codes[] = {"CodePassed", "CodeFailed", "CodeAborted"};
    // codes is indexed by the code value, so the name relies on VESA_PASSED, VESA_FAILED and
    // VESA_ABORTED being 0, 1 and 2.
    return std::string(c.passed ? "Passed_" : "NotPassed_") + codes[c.code] + "_Status" + std::to_string(c.error_status);
}

class VesaRowFlagsTable : public ::testing::TestWithParam<flags_case> {};

TEST_P(VesaRowFlagsTable, ResultAndErrorStatusFlags)
{
    const flags_case& c = GetParam();
    const VesaRowFlags flags = vesa_row_flags(c.passed, c.code, c.error_status);
    EXPECT_STREQ(flags.result, c.result);
    EXPECT_STREQ(flags.error_status, c.error);
}

// The result column is P whenever passed is true, even with an aborted code, F for a failure and -
// for an abort. The error column turns F for a nonzero status, 4 here.
INSTANTIATE_TEST_SUITE_P(Table, VesaRowFlagsTable,
                         ::testing::Values(flags_case{true, VESA_PASSED, 0, "P", "P"},
                                           flags_case{true, VESA_PASSED, 4, "P", "F"},
                                           flags_case{false, VESA_FAILED, 0, "F", "P"},
                                           flags_case{false, VESA_FAILED, 4, "F", "F"},
                                           flags_case{false, VESA_ABORTED, 0, "-", "P"},
                                           flags_case{true, VESA_ABORTED, 0, "P", "P"}),
                         [](const auto& info) { return flags_name(info.param); });

TEST(VesaCardTexts, ColoursByDepth)
{
    const std::pair<int, const char*> rows[] = {{4, "16"},
                                                {8, "256"},
                                                {15, "32K (1:5:5:5)"},
                                                {16, "64K (5:6:5)"},
                                                {24, "16.8M (8:8:8)"},
                                                {32, "16.8M (8:8:8)"},
                                                {1, "???"},
                                                {12, "???"}};
    for (const auto& [bits, text] : rows)
        EXPECT_STREQ(vesa_colours_text(static_cast<std::uint8_t>(bits)), text) << bits;
}

TEST(VesaCardTexts, MemoryModels)
{
    // Each text is the model number, a dash and a name: 8 to 15 read Reserved by VESA and 16
    // upward OEM Defined.
    const std::pair<int, const char*> rows[] = {{0, "0-Text mode"},
                                                {4, "4-Packed Pixel"},
                                                {5, "5-Non-chain 4, 256 color"},
                                                {6, "6-Direct Color"},
                                                {7, "7-YUV"},
                                                {8, "8-Reserved by VESA"},
                                                {15, "15-Reserved by VESA"},
                                                {16, "16-OEM Defined"},
                                                {255, "255-OEM Defined"}};
    for (const auto& [model, text] : rows) {
        char out[32];
        vesa_memory_model_text(static_cast<std::uint8_t>(model), out, sizeof out);
        EXPECT_STREQ(out, text) << model;
    }
}

TEST(VesaErrorText, OneLastingTextPerStatus)
{
    const char* first = vesa_error_status_description(0x0004);
    EXPECT_STREQ(first, "ESR error detected (0x0004)");
    EXPECT_STREQ(vesa_error_status_description(0xBEEF), "ESR error detected (0xBEEF)");
    // A repeated status returns the very pointer of the first call, even after another status was
    // formatted in between.
    EXPECT_EQ(vesa_error_status_description(0x0004), first);
}

// The mode list and the log table on the simulated PC.
class VesaModeList : public RenderTest {
protected:
    // Filled by build_vesa_mode_list; its size bounds how many entries a built list can hold.
    std::array<std::uint16_t, VESA_MODE_LIST_SIZE> list_{};

    Modes built()
    {
        EXPECT_EQ(build_vesa_mode_list(list_), 1);
        // The build must return 1; count + 1 copies the terminator too, so expected lists end with
        // VESA_LIST_END.
        return Modes(list_.begin(), list_.begin() + static_cast<std::ptrdiff_t>(vesa_list_count(list_) + 1));
    }
};

TEST_F(VesaModeList, DefaultBiosMarksTheUnfitAndUnsupportedModes)
{
    start();
    EXPECT_EQ(built(), (Modes{0x101, 0x103, 0x105, 0x110, 0x111, 0x112, 0x114, 0x117, 0x118, 0x113, 0x119,
                              0x1107, 0x8100, VESA_LIST_END}));
    // Eleven unmarked modes take part; the entries marked 0x1000 and 0x8000 do not.
    EXPECT_EQ(vesa_taking_part(list_), 11u);
}

struct marks_case {
    const char* name;
    std::uint32_t vesa_seq;
    Modes expected;
};

class VesaModeMarks : public VesaModeList, public ::testing::WithParamInterface<marks_case> {};

TEST_P(VesaModeMarks, MarksFromTheModesAndTheOption)
{
    // The modes cover each mark: 320x200x8, 1024x768x12 and 640x399x16 get 0x1000, and 0x103,
    // listed with 1A, gets 0x8000. The depth options and the selection bitmap add 0x2000 and
    // 0x4000.
    start("video.modes = 100:640x480x8:9B,101:640x480x8:9B,110:640x480x15:9B,111:640x480x16:9B,"
          "112:640x480x24:9B,113:640x480x32:9B,107:320x200x8:9B,105:1024x768x12:9B,103:800x600x8:1A,"
          "106:640x399x16:9B\n");
    g_options.vesa_seq = GetParam().vesa_seq;
    // The bitmap selects only 0x100 and 0x101; 0x100 is never marked 0x4000, because selection
    // counts only modes above 0x100.
    std::fill(std::begin(g_options.mode_bitmap), std::end(g_options.mode_bitmap), 0u);
    for (std::uint32_t mode : {0x100u, 0x101u})
        g_options.mode_bitmap[mode_bitmap_dword(mode)] |= mode_bitmap_bit(mode);
    EXPECT_EQ(built(), GetParam().expected);
}

// 0x202 adds 0x2000 to the 16-bit 0x111 and 0x106, so 0x106 also keeps its 0x1000. 0xF80 adds it
// to every mode except the 12-bit 0x1105 and 0x8103. 0x21 marks the selected 0x101 with 0x4000.
INSTANTIATE_TEST_SUITE_P(
    Table, VesaModeMarks,
    ::testing::Values(
        marks_case{"none_left_out", 0x1,
                   {0x100, 0x101, 0x110, 0x111, 0x112, 0x113, 0x1107, 0x1105, 0x8103, 0x1106, VESA_LIST_END}},
        marks_case{"sixteen_bit_left_out", 0x202,
                   {0x100, 0x101, 0x110, 0x2111, 0x112, 0x113, 0x1107, 0x1105, 0x8103, 0x3106, VESA_LIST_END}},
        marks_case{"every_depth_left_out", 0xF80,
                   {0x2100, 0x2101, 0x2110, 0x2111, 0x2112, 0x2113, 0x3107, 0x1105, 0x8103, 0x3106, VESA_LIST_END}},
        marks_case{"selected_left_out", 0x21,
                   {0x100, 0x4101, 0x110, 0x111, 0x112, 0x113, 0x1107, 0x1105, 0x8103, 0x1106, VESA_LIST_END}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VesaModeList, SelectionCountsOnlyModesAbove0x100)
{
    start();
    // With the default option record, 0x101, 0x2101 (marks ignored) and 0x1FE are excluded, while
    // 0x100 and 0x1FF never are; once the bitmap is cleared, 0x101 is no longer excluded.
    EXPECT_EQ(mode_excluded_by_selection(0x100), 0);
    EXPECT_EQ(mode_excluded_by_selection(0x101), 1);
    EXPECT_EQ(mode_excluded_by_selection(0x2101), 1);
    EXPECT_EQ(mode_excluded_by_selection(0x1FE), 1);
    EXPECT_EQ(mode_excluded_by_selection(0x1FF), 0);
    std::fill(std::begin(g_options.mode_bitmap), std::end(g_options.mode_bitmap), 0u);
    EXPECT_EQ(mode_excluded_by_selection(0x101), 0);
}

TEST_F(VesaModeList, UnreadableBiosListFails)
{
    start("video.fail.4F00 = always\n");
    list_.fill(0x1234);
    // A failed BIOS list read makes the build return 0.
    EXPECT_EQ(build_vesa_mode_list(list_), 0);
}

TEST_F(VesaModeList, ModeInformationFields)
{
    start();
    VesaModeInfo info{};
    ASSERT_EQ(read_vesa_mode_info(0x117, &info), 1);
    EXPECT_TRUE(vesa_mode_supported(info));
    EXPECT_EQ(info.x_resolution, 1024);
    EXPECT_EQ(info.y_resolution, 768);
    EXPECT_EQ(info.bits_per_pixel, 16);
    EXPECT_EQ(info.bytes_per_scan_line, 2048);
    // At 16 bits, a 1024-pixel line is 2048 bytes, both as the banked and the linear line length.
    EXPECT_EQ(info.linear_bytes_per_line, 2048);
    EXPECT_EQ(info.win_granularity, 64);
    EXPECT_EQ(info.x_char_size, 8);
    EXPECT_EQ(info.y_char_size, 16);
    EXPECT_EQ(info.memory_model, 6);
    EXPECT_EQ(info.phys_base_ptr, 0xD0000000u);
    // A failed read returns 0 and leaves the record with x_resolution 0 (it was 1024), so
    // vesa_mode_supported sees no support.
    EXPECT_EQ(read_vesa_mode_info(0x1FE, &info), 0);
    EXPECT_EQ(info.x_resolution, 0);
    EXPECT_FALSE(vesa_mode_supported(info));
}

TEST_F(VesaModeList, LogTableHeaderAndRows)
{
    start();
    open_log();
    log_vesa_table_header();
    VesaModeInfo info{};
    ASSERT_EQ(read_vesa_mode_info(0x111, &info), 1);
    // Columns have fixed widths, so each table row is padded to the header's width. An aborted row
    // prints '-' and zeros, and the unsupported row uses its own shorter layout.
    log_vesa_mode_row(0x111, vesa_row_flags(true, VESA_PASSED, 0), info, VESA_PASSED, "Ok");
    log_vesa_mode_row(0x111, vesa_row_flags(false, VESA_ABORTED, 0), info, VESA_ABORTED, "Test aborted by user");
    log_vesa_unsupported_row(0x1FE, VesaModeInfo{});
    EXPECT_EQ(log_text(),
              "  Mode  P E Resolution   B/L  Gran WnSz MM XYCh Description                  \n"
              "  ----- - - ------------ ---- ---- ---- -- ---- -----------------------------\n"
              "  0x111 P P 640x480x16   1280 64KB 64KB 6  8x16 Ok                           \n"
              "  0x111 - P 640x480x16   0    0 KB 0 KB 0  0x0  Test aborted by user         \n"
              "  0x1FE  0x0x0          F   N/A  Mode not supported by hardware\n");
}

TEST_F(VesaModeList, FrameClearStaysInsideTheMappedMemory)
{
    start();
    // The clear is the line pitch times the lines, capped: 1280*480 = 614400 bytes stays under 12
    // MB, while 8192*2048 = 16 MB and 0xFFFF*0xFFFF are cut to APERTURE_BACKED_BYTES.
    EXPECT_EQ(vesa_frame_clear_bytes(1280, 480), 1280u * 480);
    EXPECT_EQ(vesa_frame_clear_bytes(8192, 2048), APERTURE_BACKED_BYTES);
    EXPECT_EQ(vesa_frame_clear_bytes(0xFFFF, 0xFFFF), APERTURE_BACKED_BYTES);
    const std::uint32_t entries = g_cmmgr().gttEntries;
    // With only 16 table entries, the cap falls to 16 pages of 4096 bytes, 65536, below 614400.
    // The count is put back so the manager keeps its own value until teardown destroys it.
    g_cmmgr().gttEntries = 16;
    EXPECT_EQ(vesa_frame_clear_bytes(1280, 480), 16u * 4096);
    g_cmmgr().gttEntries = entries;
}

} // namespace
