// The report benchmark's check of a workbook's verdicts, on workbooks written by the report's
// own file writer with the matrix whole, spoiled or left out.

#include "bench/VerdictCellsCheck.h"

#include "bandwidth/SheetModel.h"
#include "bandwidth/XlsxSheetWriter.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace bench_check;

// The matrix is 3 by 4 with its first verdict at zero-based row 12, column 2. It therefore spans
// C13:F15, the range the expected errors name.
constexpr int kRows = 3;
constexpr int kCols = 4;
constexpr int kRow = 12;   // C13
constexpr int kCol = 2;

// The results of the text report of a 3 x 4 matrix, in its order.
const std::vector<int> kResults = {1, 1, 0, 1, 0, 1, 1, 1, 0, 0, 1, 1};

// A sheet laid out as the report lays it out: labels, a legend of numbers beside the matrix,
// and the matrix's verdicts at C13, each given to `verdict` (row, column, value) to write.
SheetModel Sheet(const std::function<void(SheetModel&, int, int, int)>& verdict)
{
    SheetModel sheet;
    sheet.SetText(0, 2, "QUARN SECRET");
    // These numbers lie outside the matrix, and the whole-matrix case shows they are not taken for
    // verdicts.
    for (int i = 0; i < 3; ++i)
        sheet.SetNumber(5 + i, 51, i);   // AZ6: the legend's values
    for (int j = 0; j < kCols; ++j)
        sheet.SetText(10, kCol + j, "Mode " + std::to_string(j));
    // Results go row by row. For example, i = 5 lands at row 12 + 5 / 4 = 13, column 2 + 5 % 4 =
    // 3, which is D14 with kResults[5] = 1.
    for (int i = 0; i < kRows * kCols; ++i)
        verdict(sheet, kRow + i / kCols, kCol + i % kCols, kResults[static_cast<std::size_t>(i)]);
    return sheet;
}

// Writes each verdict as a number in its own cell, the layout that must pass.
void Write(SheetModel& sheet, int row, int col, int value) { sheet.SetNumber(row, col, value); }

TEST(VerdictCellsCheck, OnlyAWorkbookWithEveryVerdictOfTheTextReportPasses)
{
    testsupport::CurrentTemporaryFolder folder("verdict_cells");
    struct Case {
        const char* what;
        SheetModel sheet;
        std::vector<int> results;
        const char* error;
    };
    // When the count of verdicts falls short, that is reported instead of a mismatched value. The
    // shifted case's values also differ, yet only its count of 9 is named: column C is left empty
    // and column F's verdicts move to G.
    const Case cases[] = {
        {"the whole matrix", Sheet(Write), kResults, ""},
        {"without its matrix", Sheet([](SheetModel&, int, int, int) {}), kResults,
         "the workbook's matrix C13:F15 holds 0 of its 12 verdicts"},
        {"a verdict left out",
         Sheet([](SheetModel& s, int r, int c, int v) {
             // Leaving out D14 (row 13, column 3) leaves 11 of 12 cells holding numbers.
             if (r != 13 || c != 3)
                 s.SetNumber(r, c, v);
         }),
         kResults, "the workbook's matrix C13:F15 holds 11 of its 12 verdicts"},
        {"a verdict as a text",
         Sheet([](SheetModel& s, int r, int c, int v) {
             // F15 (row 14, column 5) written as text is not counted as a verdict.
             if (r == 14 && c == 5)
                 s.SetText(r, c, std::to_string(v));
             else
                 s.SetNumber(r, c, v);
         }),
         kResults, "the workbook's matrix C13:F15 holds 11 of its 12 verdicts"},
        {"shifted a column", Sheet([](SheetModel& s, int r, int c, int v) { s.SetNumber(r, c + 1, v); }), kResults,
         "the workbook's matrix C13:F15 holds 9 of its 12 verdicts"},
        {"a verdict other than the text report's",
         Sheet([](SheetModel& s, int r, int c, int v) { s.SetNumber(r, c, r == 13 && c == 3 ? 1 - v : v); }),
         kResults, "the workbook's verdict at D14 is 0, the text report's 1"},
        {"a text report a line short", Sheet(Write), std::vector<int>(kResults.begin() + 1, kResults.end()),
         "the text report gives 11 results for the 12 pairs of the matrix"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case writes to the same file, replacing the previous case's workbook. An empty
        // result means the write succeeded.
        ASSERT_EQ(WriteXlsxWorkbook(c.sheet, "Sheet", "report.xlsx"), "");
        std::string error;
        const std::string xml = WorksheetXml("report.xlsx", error);
        ASSERT_EQ(error, "");
        // The last case's whole sheet still fails, because the results list is one short of the 12
        // cells.
        EXPECT_EQ(CheckVerdictCells(ReadSheetNumbers(xml), kRow, kCol, kRows, kCols, c.results), c.error);
    }
}

TEST(VerdictCellsCheck, AFileThatIsNoWorkbookCannotBeRead)
{
    testsupport::CurrentTemporaryFolder folder("verdict_cells");
    testsupport::WriteFile("report.xlsx", "not a zip file");
    // Neither a file that is no zip nor a missing file yields XML. Both give the same error naming
    // the path.
    for (const char* path : {"report.xlsx", "missing.xlsx"}) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_EQ(WorksheetXml(path, error), "");
        EXPECT_EQ(error, std::string("unzip could not read the worksheet of ") + path);
    }
}

TEST(VerdictCellsCheck, TheTextReportGivesTheResultOfEachPairLineInOrder)
{
    // Lines may end with \r\n or \n. Only pair lines with a "Result: " value count, negative
    // values included. The legend line and the pair line without its result are skipped.
    const std::string text = "QUARN SECRET\r\nLegend:\r\n\tResult(0) = Not Supported\r\n\r\n"
                             "Display 1: No Display, Display 2: 640x480x60, Result: 1\r\n"
                             "Display 1: 640x480x60, Display 2: No Display, Result: 0\r\n"
                             "Display 1: 800x600x60, Display 2: 1920x1080x60, Result: -1\n"
                             "Display 1: a line without its result\r\n\r\n";
    EXPECT_EQ(TextReportResults(text), (std::vector<int>{1, 0, -1}));
}

TEST(VerdictCellsCheck, CellNamesRoundTrip)
{
    const struct {
        const char* name;
        int row, col;
    } cells[] = {{"A1", 0, 0}, {"C13", 12, 2}, {"Z2", 1, 25}, {"AA3", 2, 26}, {"AZ6", 5, 51}, {"BA1", 0, 52}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CellName(c.row, c.col), c.name);
        int row = -1, col = -1;
        EXPECT_TRUE(ParseCellName(c.name, row, col));
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(col, c.col);
    }
    int row = 0, col = 0;
    // Each rejected name lacks letters or digits, has row 0, is lowercase, or has trailing
    // characters.
    for (const char* bad : {"", "13", "C", "C0", "c13", "C13x"})
        EXPECT_FALSE(ParseCellName(bad, row, col)) << bad;
}

} // namespace
