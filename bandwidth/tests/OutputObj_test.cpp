// The report model: mode sets, the matrix and its order, custom modes, results and texts.

#include "bandwidth/OutputObj.h"

#include "ReportFixture.h"
#include "bandwidth/engine/BwModeTables.h"
#include "testsupport/CaseName.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// Gives Reset an empty body so OutputObj can be built directly over a platform list in these
// tests.
class Report : public OutputObj {
public:
    using OutputObj::OutputObj;
    void Reset() override {}
};

// Walks from Head through pNext, returning the pairs in list order, which ExpectMatrix reads row
// by row.
std::vector<const BW_MODE_PAIR*> Nodes(const OutputObj& report)
{
    std::vector<const BW_MODE_PAIR*> nodes;
    for (const BW_MODE_PAIR* p = report.Head(); p != nullptr; p = p->pNext)
        nodes.push_back(p);
    return nodes;
}

// Compares modes by geometry, refresh, dot clock and scan only; iBpp and port class are left out,
// so filled-in depths do not affect matching.
auto Key(const BW_MODE& m)
{
    return std::make_tuple(m.HActive, m.VActive, m.HTotal, m.VTotal, m.RR, m.DotClock,
                           m.bInterlaced);
}

// Checks that the list is the complete matrix: row r pairs rows[r] with every column.
void ExpectMatrix(const OutputObj& report, const std::vector<BW_MODE>& rows,
                  const std::vector<BW_MODE>& cols)
{
    ASSERT_EQ(report.Display1().count, static_cast<int>(rows.size()));
    ASSERT_EQ(report.Display2().count, static_cast<int>(cols.size()));
    const std::vector<const BW_MODE_PAIR*> nodes = Nodes(report);
    ASSERT_EQ(nodes.size(), rows.size() * cols.size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < cols.size(); ++c) {
            // Row-major index: with 53 columns, row 2 column 3 is node 2 * 53 + 3 = 109.
            const BW_MODE_PAIR& n = *nodes[r * cols.size() + c];
            ASSERT_EQ(Key(*n.pDisplay1), Key(rows[r])) << "row " << r << " col " << c;
            ASSERT_EQ(Key(*n.pDisplay2), Key(cols[c])) << "row " << r << " col " << c;
        }
}

// "No display" followed by the rows of a table.
std::vector<BW_MODE> Axis(const BW_MODE* table)
{
    // Scans until HActive equals BW_MODE_TABLE_END; a null table gives only the no-display entry.
    std::vector<BW_MODE> axis{BW_MODE{}};
    for (; table != nullptr && table->HActive != BW_MODE_TABLE_END; ++table)
        axis.push_back(*table);
    return axis;
}

TEST(ModeSet, DisplayTypesMapToTheirTables)
{
    // Indexed by display type. Types 0, 12 and 13, and the negative type checked below, have no
    // table.
    const int expected[] = {NO_MODE_TABLE, 1, 2, 2, 2, 8, 8, 1, 4, 4, 4, 4, NO_MODE_TABLE,
                            NO_MODE_TABLE};
    for (int type = 0; type < 14; ++type)
        EXPECT_EQ(TableOfDisplayType(type), expected[type]) << type;
    EXPECT_EQ(TableOfDisplayType(-1), NO_MODE_TABLE);
    // The set combines the two table bits: 2 and 4 give 6, 4 and 4 give 4, and NO_MODE_TABLE
    // contributes nothing, so two missing tables give 0.
    EXPECT_EQ(MakeModeSet(2, 4), 6);
    EXPECT_EQ(MakeModeSet(4, 4), 4);
    EXPECT_EQ(MakeModeSet(NO_MODE_TABLE, 8), 8);
    EXPECT_EQ(MakeModeSet(NO_MODE_TABLE, NO_MODE_TABLE), 0);
    EXPECT_EQ(CountBits(0), 0);
    EXPECT_EQ(CountBits(6), 2);
    // With every bit of -1 set, CountBits gives 32.
    EXPECT_EQ(CountBits(-1), 32);
}

// One matrix case: the two display types, the expected mode set, whether Generate swaps the
// displays, and the exact tables expected for display 1 and display 2 (null for none).
struct MatrixCase {
    int type1;
    int type2;
    int modeSet;
    int swapped;
    const BW_MODE* rows;
    const BW_MODE* cols;
};

class ReportMatrix : public ::testing::TestWithParam<MatrixCase> {};

TEST_P(ReportMatrix, RowsAndColumnsComeFromTheTablesOfTheDisplays)
{
    const MatrixCase& m = GetParam();
    ShippedPlatform shipped;
    Report report(shipped.List(), shipped.Platform());
    const int set = MakeModeSet(TableOfDisplayType(m.type1), TableOfDisplayType(m.type2));
    ASSERT_EQ(set, m.modeSet);
    // Generate returns 1 for every case here, each with an empty custom text.
    EXPECT_EQ(report.Generate(set, "", m.type1, m.type2), 1);
    EXPECT_EQ(report.Swapped(), m.swapped);
    // The tables are compared as pointers, so each display must use the engine's table object
    // itself, not a copy.
    EXPECT_EQ(report.Display1().table, m.rows);
    EXPECT_EQ(report.Display2().table, m.cols);
    std::vector<BW_MODE> rows = Axis(m.rows);
    std::vector<BW_MODE> cols = Axis(m.cols);
    ExpectMatrix(report, rows, cols);
    // The first node pairs no display with no display; its verdict is 0 and it classifies as
    // unsupported.
    EXPECT_EQ(report.Head()->iVerdict, 0);
    EXPECT_EQ(report.ClassifyResult(*report.Head()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportMatrix,
    ::testing::Values(
        // LVDS then HDMI: RB rows, HDMI(+RB) columns, 21 x 53.
        MatrixCase{4, 9, 6, 0, g_BwRbModes, g_BwHdmiModes},
        // HDMI then LVDS: the tables are exchanged, 53 x 21.
        MatrixCase{9, 4, 6, 1, g_BwHdmiModes, g_BwRbModes},
        // Both RB: one table serves both displays, 21 x 21.
        MatrixCase{2, 4, 2, 0, g_BwRbModes, g_BwRbModes},
        // DTV then HDMI: HDMI(+RB) ranks lower, so display 1 gets the engine's second table.
        MatrixCase{5, 9, 12, 1, g_BwHdmiModes, g_BwDtvModes},
        // Non-RB with HDMI(+RB), the largest combination.
        MatrixCase{1, 8, 5, 0, g_BwNonRbModes, g_BwHdmiModes},
        // No display chosen: only (no display, no display).
        MatrixCase{12, 12, 0, 0, nullptr, nullptr}),
    [](const auto& info) {
        // Names each case after its two types, for example Display4Then9; no two cases share a
        // pair.
        return "Display" + std::to_string(info.param.type1) + "Then" + std::to_string(info.param.type2);
    });

TEST(ReportMatrix, TheColourDepthGoesIntoEveryShownModeAndTheEngineJudgesEachPair)
{
    ShippedPlatform shipped(16);
    Report report(shipped.List(), shipped.Platform());
    report.Generate(6, "", 4, 9);
    // A depth of 16 gives 2 bytes per pixel, and the depth text stays in bits.
    EXPECT_EQ(report.BytesPerPixel(), 2);
    EXPECT_EQ(report.GetColorDepthText(), "16");
    int supported = 0;
    for (const BW_MODE_PAIR* n : Nodes(report)) {
        // Each real mode gets the 2 bytes per pixel, while the empty no-display side keeps 0.
        EXPECT_EQ(n->pDisplay1->iBpp, n->pDisplay1->HActive != 0 ? 2u : 0u);
        EXPECT_EQ(n->pDisplay2->iBpp, n->pDisplay2->HActive != 0 ? 2u : 0u);
        // ClassifyResult gives 1 for a supported pair and 0 otherwise here, so the sum counts
        // supported pairs.
        supported += report.ClassifyResult(*n);
    }
    // Some pairs fit and some do not; a single small display always fits.
    EXPECT_GT(supported, 0);
    // 21 * 53 is the node count for this set, so the bound says at least one pair is unsupported.
    EXPECT_LT(supported, 21 * 53);
    // Node 1 pairs no display with the first HDMI(+RB) mode, a single small display.
    EXPECT_EQ(report.ClassifyResult(*Nodes(report)[1]), 1);
}

TEST(ReportMatrix, ASecondGenerateRebuildsTheList)
{
    ShippedPlatform shipped;
    Report report(shipped.List(), shipped.Platform());
    report.Generate(6, "1366x768x1792x798@60:85.5:p", 4, 9);
    // The second call's empty custom text drops the earlier custom mode, and the list is rebuilt
    // as exactly RB by RB.
    report.Generate(2, "", 4, 4);
    EXPECT_EQ(report.CustomCount(), 0);
    ExpectMatrix(report, Axis(g_BwRbModes), Axis(g_BwRbModes));
}

TEST(CustomModes, ALineGivesItsFieldsWithTheDotClockTruncated)
{
    const std::vector<BW_MODE> modes =
        OutputObj::ParseCustomModes("1366x768x1792x798@60:85.5:p\r\n");
    ASSERT_EQ(modes.size(), 1u);
    // 85.5 is cut to 85 and scan "p" gives bInterlaced 0.
    EXPECT_EQ(Key(modes[0]), std::make_tuple(1366u, 768u, 1792u, 798u, 60u, 85u, 0u));
    // The parser leaves the bytes per pixel and the port class at 0.
    EXPECT_EQ(modes[0].iBpp, 0u);
    EXPECT_EQ(modes[0].iPortClass, 0u);
}

TEST(CustomModes, InvalidLinesAreSkippedSilently)
{
    struct {
        const char* text;
        std::size_t valid;
    } cases[] = {
        {"1x2", 0},                          // three characters or fewer
        {"1366x768", 0},                     // stops after VActive
        {"1366x768x1792x798@60:85:", 0},     // no scan type
        {"1366x768x1792x798@60:85:p1", 0},   // scan type not letters only
        {"1366x7a8x1792x798@60:85:p", 0},    // a field not digits only
        {"1366x768x1792x798@60:8,5:p", 0},   // dot clock not digits and points
        {"1366x768x1792x798@60::p", 0},      // the empty dot clock is skipped over: no scan type
        {"99999999999x768x1792x798@60:85:p", 0}, // does not fit 32 bits
        {"xx1366x768x1792x798@60:85:p", 1},  // leading delimiters are skipped
        {"1366x768x1792x798@60:85.5:p\n\n\r1366x768x1792x798@60:85.5:p", 2}, // duplicates
        {"", 0},
    };
    // A bad line only lowers the count and the duplicate lines both count, so only sizes are
    // compared.
    for (const auto& c : cases)
        EXPECT_EQ(OutputObj::ParseCustomModes(c.text).size(), c.valid) << c.text;
}

TEST(CustomModes, AScanTypeNotStartingWithLowerCaseP_IsInterlaced)
{
    const std::vector<BW_MODE> modes = OutputObj::ParseCustomModes(
        "1920x1080x2200x1125@60:74:I\n1920x1080x2200x1125@60:74:i\n1920x1080x2200x1125@60:74:P\n"
        "1920x1080x2200x1125@60:74:pi");
    ASSERT_EQ(modes.size(), 4u);
    EXPECT_EQ(modes[0].bInterlaced, 1u);
    EXPECT_EQ(modes[1].bInterlaced, 1u);
    EXPECT_EQ(modes[2].bInterlaced, 1u);
    // Only a scan type whose first character is lower-case p is progressive, so "pi" is
    // progressive and "P" is interlaced.
    EXPECT_EQ(modes[3].bInterlaced, 0u);
}

// Inserts a custom mode into an axis as the merge does: before the first entry from
// `from` on that is not less by (HActive, VActive, RR).
void InsertExpected(std::vector<BW_MODE>& axis, std::size_t from, const BW_MODE& m)
{
    auto less = [](const BW_MODE& a, const BW_MODE& b) {
        // Orders by width, then height, then refresh; the totals and the dot clock do not take
        // part.
        return std::tie(a.HActive, a.VActive, a.RR) < std::tie(b.HActive, b.VActive, b.RR);
    };
    std::size_t i = from;
    // The scan stops at the first entry that is equal or greater, so an equal mode, such as the
    // duplicate, is inserted before its twin.
    while (i < axis.size() && less(axis[i], m))
        ++i;
    axis.insert(axis.begin() + static_cast<std::ptrdiff_t>(i), m);
}

TEST(CustomModes, EachCustomModeBecomesARowAndAColumnAtItsSortedPlace)
{
    ShippedPlatform shipped;
    Report report(shipped.List(), shipped.Platform());
    const std::string text = "1366x768x1792x798@60:85.5:p\n1366x768x1792x798@60:85.5:p\n"
                             "640x480x800x525@60:25:p\n3000x2000x3100x2100@60:400:i\n";
    // Set 6 with types 4 and 9 gives RB rows and HDMI(+RB) columns, as in the first matrix case.
    report.Generate(6, text, 4, 9);
    // The duplicate line counts, so four lines give four custom modes.
    EXPECT_EQ(report.CustomCount(), 4);
    std::vector<BW_MODE> rows = Axis(g_BwRbModes);
    std::vector<BW_MODE> cols = Axis(g_BwHdmiModes);
    for (const BW_MODE& m : OutputObj::ParseCustomModes(text)) {
        InsertExpected(rows, 0, m);
        // Columns start the scan at 1, so no custom mode is ever placed before the no-display
        // column.
        InsertExpected(cols, 1, m);
    }
    ExpectMatrix(report, rows, cols);
    // 1366 x 768 goes before the first RB row that is not below it, 1400 x 1050.
    const std::vector<const BW_MODE_PAIR*> nodes = Nodes(report);
    const std::size_t k = cols.size();
    // Row 1 is the custom 640 below every RB row, row 5 the table's 1280, rows 6 and 7 the two
    // 1366 copies, row 8 the 1400 they were placed before, and the custom 3000 is last.
    EXPECT_EQ(nodes[1 * k]->pDisplay1->HActive, 640u);
    EXPECT_EQ(nodes[5 * k]->pDisplay1->HActive, 1280u);
    EXPECT_EQ(nodes[6 * k]->pDisplay1->HActive, 1366u);
    EXPECT_EQ(nodes[7 * k]->pDisplay1->HActive, 1366u);
    EXPECT_EQ(nodes[8 * k]->pDisplay1->HActive, 1400u);
    EXPECT_EQ(nodes[(rows.size() - 1) * k]->pDisplay1->HActive, 3000u);
    // The custom rows' pairs are judged like all others.
    EXPECT_EQ(report.ClassifyResult(*nodes[1 * k]), 1);
    EXPECT_EQ(report.ClassifyResult(*nodes[(rows.size() - 1) * k]), 0);
}

TEST(CustomModes, MoreCustomModesThanTableRowsStillGiveCompleteRowsAndColumns)
{
    ShippedPlatform shipped;
    Report report(shipped.List(), shipped.Platform());
    const std::string text = "800x600x1056x628@60:40:p\n640x480x800x525@60:25:p\n"
                             "1024x768x1344x806@60:65:p\n";
    // Set 0 with type 12 on both sides has no tables, so each axis is the no-display entry plus
    // the three custom modes sorted as 640, 800, 1024.
    report.Generate(0, text, 12, 12);
    std::vector<BW_MODE> rows{BW_MODE{}};
    std::vector<BW_MODE> cols{BW_MODE{}};
    for (const BW_MODE& m : OutputObj::ParseCustomModes(text)) {
        InsertExpected(rows, 0, m);
        InsertExpected(cols, 1, m);
    }
    ExpectMatrix(report, rows, cols);
    EXPECT_EQ(rows[1].HActive, 640u);
    EXPECT_EQ(rows[3].HActive, 1024u);
    EXPECT_EQ(report.Head()->iVerdict, 0);
}

TEST(ReportResults, VerdictsThatFitAtLeastAsWellAsFourAreSupported)
{
    // Verdicts 0 to 10 on every id that has reports, with and without HWVLD.
    const int expected[11] = {0, 0, 0, 0, 1, 1, 1, 1, 0, 1, 0};
    ShippedPlatform shipped;
    // Every id that has reports maps verdicts the same way, whatever bHWVLDSupported holds.
    for (int id : {4, 5, 6, 10, 15})
        for (int hwvld : {0, 1}) {
            shipped.SetId(id);
            shipped.Parameters().bHWVLDSupported = hwvld;
            Report report(shipped.List(), shipped.Platform());
            // LegendCountCode gives 2 on these ids, against -2 on the ids without reports below.
            EXPECT_EQ(report.ResultOfCode(OutputObj::LegendCountCode), 2);
            for (int code = 0; code <= 10; ++code) {
                BW_MODE_PAIR pair;
                // Only the verdict is set; ResultOfCode and ClassifyResult must agree on each code
                // from 0 to 10.
                pair.iVerdict = code;
                EXPECT_EQ(report.ResultOfCode(code), expected[code]) << id << " " << code;
                EXPECT_EQ(report.ClassifyResult(pair), expected[code]) << id << " " << code;
            }
        }
}

TEST(ReportResults, PlatformsWithoutReportsGiveErrors)
{
    ShippedPlatform shipped;
    for (int id : {3, 16}) {
        shipped.SetId(id);
        Report report(shipped.List(), shipped.Platform());
        BW_MODE_PAIR pair;
        pair.iVerdict = 6;
        // On ids 3 and 16, ClassifyResult gives -1 and ResultOfCode -2, and every value's legend
        // is the platform error text.
        EXPECT_EQ(report.ClassifyResult(pair), -1);
        EXPECT_EQ(report.ResultOfCode(OutputObj::LegendCountCode), -2);
        EXPECT_EQ(report.ResultOfCode(6), -2);
        for (int value : {-1, 0, 1, 2})
            EXPECT_EQ(report.ResultText(value), "Error - Platform support");
    }
}

TEST(ReportResults, LegendTexts)
{
    ShippedPlatform shipped;
    struct {
        int id;
        int value;
        const char* text;
    } cases[] = {
        {15, 0, "Unsupported Mode Combination"}, {15, 1, "Supported Mode Combination"},
        {15, 4, "Supported Mode Combination"},   {15, 5, "Error - Platform support"},
        {15, -1, "Error - Platform support"},    {4, 3, "Supported Mode Combination"},
        {5, 4, "Error - Platform support"},      {6, 4, "Supported Mode Combination"},
    };
    for (const auto& c : cases) {
        shipped.SetId(c.id);
        // A new Report per case reads the id just set. On 15, values 1 and 4 are supported and 5
        // or -1 are errors; value 4 is an error on 5 but supported on 6.
        Report report(shipped.List(), shipped.Platform());
        EXPECT_EQ(report.ResultText(c.value), c.text) << c.id << " " << c.value;
    }
}

TEST(ReportTexts, OutputNamesByModeSet)
{
    ShippedPlatform shipped;
    struct {
        int set;
        const char* file;
        const char* sheet;
    } cases[] = {
        {1, "Non-RB.txt", "Non-RB modes"},
        {2, "RB.txt", "RB modes"},
        {3, "Non-RB & RB.txt", "Non-RB & RB modes"},
        {4, "HDMI(+RB).txt", "HDMI(+RB) modes"},
        {5, "Non-RB & HDMI(+RB).txt", "Non-RB & HDMI(+RB) modes"},
        {6, "RB & HDMI(+RB).txt", "RB & HDMI(+RB) modes"},
        {8, "DTV.txt", "DTV modes"},
        {9, "Non-RB & DTV.txt", "Non-RB & DTV modes"},
        {12, "DTV & HDMI(+RB).txt", "DTV & HDMI(+RB) modes"},
        {0, "output.txt", "Quarn\xAE VQ48 Express Chipset modes"},
        {10, "output.txt", "Quarn\xAE VQ48 Express Chipset modes"},
    };
    for (const auto& c : cases) {
        // The file name is the set's name plus .txt and the sheet name the same plus " modes".
        // Sets 0 and 10 fall back to output.txt and the platform name plus " modes".
        Report report(shipped.List(), shipped.Platform());
        report.Generate(c.set, "", 12, 12);
        EXPECT_EQ(report.GetOutputName(0), c.file);
        EXPECT_EQ(report.GetOutputName(1), c.sheet);
    }
}

TEST(ReportTexts, ModeLabelsFollowTheTableEachDisplayWasGiven)
{
    ShippedPlatform shipped;
    Report report(shipped.List(), shipped.Platform());
    // HDMI first: the tables are exchanged, so the rows are HDMI(+RB) modes ("p"/"i") and
    // the columns RB modes (no suffix).
    report.Generate(6, "", 9, 4);
    const std::vector<const BW_MODE_PAIR*> nodes = Nodes(report);
    // Node 0 is no display on both sides; the row label still carries HDMI's "p" suffix, while the
    // RB column has none.
    EXPECT_EQ(report.ModeText(*nodes[0], 0), "0x0x0p");
    EXPECT_EQ(report.ModeText(*nodes[0], 1), "0x0x0");
    const BW_MODE& hdmi = g_BwHdmiModes[0];
    const BW_MODE& rb = g_BwRbModes[0];
    char row[64];
    std::snprintf(row, sizeof row, "%ux%ux%u%c", hdmi.HActive, hdmi.VActive, hdmi.RR,
                  hdmi.bInterlaced ? 'i' : 'p');
    char col[64];
    std::snprintf(col, sizeof col, "%ux%ux%u", rb.HActive, rb.VActive, rb.RR);
    // With 21 RB columns, node 22 is row 1, column 1: the first HDMI(+RB) mode against the first
    // RB mode.
    EXPECT_EQ(report.ModeText(*nodes[21 + 1], 0), row);
    EXPECT_EQ(report.ModeText(*nodes[21 + 1], 1), col);

    // An interlaced custom mode shows "i" even against a table without suffixes.
    report.Generate(2, "1920x1080x2200x1125@60:74:i", 4, 4);
    bool found = false;
    for (const BW_MODE_PAIR* n : Nodes(report))
        if (n->pDisplay1->HActive == 1920 && n->pDisplay1->bInterlaced == 1) {
            EXPECT_EQ(report.ModeText(*n, 0), "1920x1080x60i");
            found = true;
        }
    EXPECT_TRUE(found);
}

TEST(ReportTexts, HeaderTextsComeFromTheContext)
{
    ShippedPlatform shipped;
    Report report(shipped.List(), shipped.Platform());
    EXPECT_EQ(report.GetPlatformName(), "Quarn\xAE VQ48 Express Chipset");
    EXPECT_EQ(report.GetDataVersion(), "6.0.4.1");
    EXPECT_EQ(report.GetMemoryFrequencyText(), "800 MHz");
    EXPECT_EQ(report.GetMemoryChannelsText(), "Single Channel");
    EXPECT_EQ(report.GetCoreClockText(), "200 MHz");
    EXPECT_EQ(report.GetDisplayClockText(), "400 MHz");
    EXPECT_EQ(report.GetColorDepthText(), "32");
    EXPECT_EQ(report.GetPlatformId(), 15);
    // Indices 2 and 3 both name Windows 7.
    const char* os[] = {"Windows XP", "Windows Vista", "Windows 7", "Windows 7"};
    for (int i = 0; i < 4; ++i) {
        // The report reads the platform parameters live, so changing them shows without building a
        // new Report.
        shipped.Parameters().iOsIndex = i;
        EXPECT_EQ(report.GetOsName(), os[i]);
    }
    shipped.Parameters().iMemChannels = 2;
    EXPECT_EQ(report.GetMemoryChannelsText(), "Dual Channel");
}

TEST(ReportTexts, DisplayNamesAreSetOnlyWhenGiven)
{
    ShippedPlatform shipped;
    Report report(shipped.List(), shipped.Platform());
    report.SetDisplayName("Display 1 - HDMI", 1);
    // An empty name leaves the earlier name in place, and slot 3 names no display, so neither call
    // changes anything.
    report.SetDisplayName("", 1);
    report.SetDisplayName("Other", 3);
    report.SetDisplayName("Display 2", 2);
    EXPECT_EQ(report.Display1().name, "Display 1 - HDMI");
    EXPECT_EQ(report.Display2().name, "Display 2");
}

TEST(ReportPipes, AssignmentFollowsThePanel)
{
    ShippedPlatform shipped;
    // d is the context's display parameters, which each Generate rewrites.
    BW_DISPLAY_PARAMETERS& d = *shipped.Platform().GetContext()->pDisplayParameters;
    Report report(shipped.List(), shipped.Platform());
    report.Generate(6, "", 9, 4);
    // The panel (type 4) is display 2: it gets pipe 0, HDMI pipe 1.
    EXPECT_EQ(d.bPipeForPlaneA, 1);
    EXPECT_EQ(d.bPipeForPlaneB, 0);
    // Plane A is display 1 (type 9) and gets port 5; plane B, the panel, gets port 4.
    EXPECT_EQ(d.iPortForPlaneA, 5);
    EXPECT_EQ(d.iPortForPlaneB, 4);
    // With the types exchanged, the panel is on plane A with pipe 0 and port 4: the pipe follows
    // the panel and the port follows each display's type.
    report.Generate(6, "", 4, 9);
    EXPECT_EQ(d.bPipeForPlaneA, 0);
    EXPECT_EQ(d.bPipeForPlaneB, 1);
    EXPECT_EQ(d.iPortForPlaneA, 4);
}

} // namespace
