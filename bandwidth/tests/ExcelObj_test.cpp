// The spreadsheet report, read back from its file with a real reader (unzip) and from the
// laid-out sheet.

#include "bandwidth/ExcelObj.h"

#include "ReportFixture.h"
#include "base/Cp1252.h"
#include "bandwidth/SheetPassword.h"
#include "host/win/Registry.h"
#include "testsupport/ScopedVariable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// One member of a zip file, as `unzip -p` prints it.
std::string Unzip(const std::string& archive, const std::string& member)
{
    int out[2];
    EXPECT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args{"unzip", "-p", archive, member};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawnp(&pid, "unzip", &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[65536];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "unzip " << member;
    return text;
}

int Count(const std::string& text, const std::regex& pattern)
{
    return static_cast<int>(std::distance(
        std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}

// The XML of one cell, "" when the sheet has none.
std::string CellXml(const std::string& sheet, const std::string& ref)
{
    std::smatch m;
    const std::regex cell("<c r=\"" + ref + "\"[^>]*?(/>|>.*?</c>)");
    return std::regex_search(sheet, m, cell) ? m.str() : "";
}

// The elements <tag ...>...</tag> (or <tag .../>) inside the first <list ...>...</list>, in order.
std::vector<std::string> Elements(const std::string& xml, const std::string& list, const std::string& tag)
{
    std::smatch block;
    if (!std::regex_search(xml, block, std::regex("<" + list + "[ >].*?</" + list + ">")))
        return {};
    const std::string inside = block.str();
    const std::regex element("<" + tag + "( [^>]*?)?(/>|>.*?</" + tag + ">)");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(inside.begin(), inside.end(), element); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

// The value of an attribute of the first element that has it, "" when none has.
std::string Attribute(const std::string& xml, const std::string& name)
{
    std::smatch m;
    return std::regex_search(xml, m, std::regex(" " + name + "=\"([^\"]*)\"")) ? m[1].str() : "";
}

// The solid fill colour (ARGB) of a cell of the sheet, read through its format.
std::string CellFill(const std::string& sheet, const std::string& styles, const std::string& ref)
{
    const std::string s = Attribute(CellXml(sheet, ref), "s");
    const std::vector<std::string> formats = Elements(styles, "cellXfs", "xf");
    if (s.empty() || static_cast<std::size_t>(std::stoi(s)) >= formats.size())
        return "";
    const std::vector<std::string> fills = Elements(styles, "fills", "fill");
    const std::size_t fill = static_cast<std::size_t>(std::stoi(Attribute(formats[std::stoul(s)], "fillId")));
    if (fill >= fills.size() || fills[fill].find("patternType=\"solid\"") == std::string::npos)
        return "";
    std::smatch m;
    return std::regex_search(fills[fill], m, std::regex("<fgColor rgb=\"([0-9A-F]{8})\"")) ? m[1].str() : "";
}


class SpreadsheetReport : public InTemporaryFolder {
protected:
    void SetUp() override
    {
        InTemporaryFolder::SetUp();
        setenv("KIT_REGISTRY", (folder_ / "registry").c_str(), 1);
        ResetRegistry();
    }
    void TearDown() override
    {
        unsetenv("KIT_REGISTRY");
        ResetRegistry();
        InTemporaryFolder::TearDown();
    }

    ShippedPlatform shipped_;
    ScopedProgramLauncher launcher_;
    ScopedMessageBoxAnswerer boxes_{[](const MessageBoxRecord&) { return IDOK; }};
};

TEST_F(SpreadsheetReport, TheShippedCaseIsLaidOutAsTheReaderSeesIt)
{
    ExcelObj report(shipped_.List(), shipped_.Platform());
    report.SetDisplayName("Display 1 - Integrated LVDS", 1);
    report.SetDisplayName("Display 2 - HDMI", 2);
    ASSERT_EQ(report.Generate(6, "", 4, 9), 1);
    EXPECT_TRUE(boxes_.Boxes().empty());
    const std::string file = "RB & HDMI(+RB) modes.xlsx";
    ASSERT_TRUE(fs::exists(file));
    ASSERT_EQ(launcher_.Calls().size(), 1u);
    EXPECT_EQ(launcher_.Calls()[0], (std::vector<std::string>{DocumentOpener, "./" + file}));

    const std::string workbook = Unzip(file, "xl/workbook.xml");
    EXPECT_EQ(Count(workbook, std::regex("<sheet ")), 1);
    EXPECT_NE(workbook.find("<sheet name=\"RB &amp; HDMI(+RB) modes\""), std::string::npos);

    const std::string sheet = Unzip(file, "xl/worksheets/sheet1.xml");
    // The 21 x 53 matrix of results from C13 to BC33, and nothing numeric around it.
    EXPECT_NE(CellXml(sheet, "C13").find("<v>0</v>"), std::string::npos);
    EXPECT_NE(CellXml(sheet, "D13").find("<v>1</v>"), std::string::npos);
    EXPECT_NE(CellXml(sheet, "BC33"), "");
    EXPECT_EQ(CellXml(sheet, "BD13"), "");
    EXPECT_EQ(CellXml(sheet, "C34"), "");
    EXPECT_EQ(Count(sheet, std::regex("<c r=\"[A-Z]{1,2}(1[3-9]|2[0-9]|3[0-3])\"[^>]*><v>[01]</v>")),
              21 * 53);
    // Merges: display 2's name across D12 and the 51 cells right of it, display 1's name
    // down B14 and the 19 cells below it.
    EXPECT_NE(sheet.find("<mergeCells count=\"2\">"), std::string::npos);
    EXPECT_NE(sheet.find("<mergeCell ref=\"D12:BC12\"/>"), std::string::npos);
    EXPECT_NE(sheet.find("<mergeCell ref=\"B14:B33\"/>"), std::string::npos);
    // Panes frozen left of C and above row 13.
    EXPECT_NE(sheet.find("<pane xSplit=\"2\" ySplit=\"12\" topLeftCell=\"C13\""),
              std::string::npos);
    EXPECT_NE(sheet.find("state=\"frozen\""), std::string::npos);
    // Protection with the default password's legacy 16-bit hash; the password itself is
    // nowhere.
    EXPECT_NE(sheet.find("<sheetProtection password=\"97DA\" sheet=\"1\" objects=\"1\" scenarios=\"1\"/>"),
              std::string::npos);
    // Green for 1 and red for 0, on the matrix and on the legend's numbers: the rules' own
    // fills, in this order.
    const std::string styles = Unzip(file, "xl/styles.xml");
    const std::vector<std::string> ruleFills = Elements(styles, "dxfs", "dxf");
    for (const char* range : {"C13:BC33", "AZ6:AZ7"}) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(
            sheet, m, std::regex(std::string("<conditionalFormatting sqref=\"") + range +
                                 "\">(.*?)</conditionalFormatting>")))
            << range;
        const std::string rules = m[1].str();
        EXPECT_EQ(Count(rules, std::regex("<cfRule type=\"cellIs\"")), 2);
        EXPECT_LT(rules.find("<formula>1</formula>"), rules.find("<formula>0</formula>"));
        for (const auto& [formula, colour] : {std::pair{"1", "FF00FF00"}, std::pair{"0", "FFFF0000"}}) {
            std::smatch rule;
            ASSERT_TRUE(std::regex_search(rules, rule, std::regex("<cfRule [^>]*dxfId=\"([0-9]+)\"[^>]*>"
                                                                  "<formula>" + std::string(formula) + "</formula>")))
                << range << " " << formula;
            const std::size_t id = std::stoul(rule[1].str());
            ASSERT_LT(id, ruleFills.size());
            EXPECT_NE(ruleFills[id].find("rgb=\"" + std::string(colour) + "\""), std::string::npos)
                << range << " " << formula << ": " << ruleFills[id];
        }
    }
    // The cells' own fills: green under the results, black behind the display names and the
    // legend's title row (black written as a colour, not left without one), light yellow in
    // the legend.
    EXPECT_EQ(CellFill(sheet, styles, "C13"), "FF00FF00");
    EXPECT_EQ(CellFill(sheet, styles, "B14"), "FF000000");
    EXPECT_EQ(CellFill(sheet, styles, "D12"), "FF000000");
    EXPECT_EQ(CellFill(sheet, styles, "AQ5"), "FF000000");
    EXPECT_EQ(CellFill(sheet, styles, "AR6"), "FFFFFFCC");
    // Row 11 holds the upright mode labels: as tall as the longest needs, so that they stay
    // inside it (above them the header C7:C9, right of them the legend AQ5:AZ7).
    std::smatch row11;
    ASSERT_TRUE(std::regex_search(sheet, row11, std::regex("<row r=\"11\"[^>]*>")));
    EXPECT_EQ(Attribute(row11.str(), "customHeight"), "1");
    const double height = std::stod(Attribute(row11.str(), "ht"));
    std::size_t longest = 0;
    for (const auto& [at, cell] : report.Sheet().Cells())
        if (at.first == 10 && cell.text)
            longest = std::max(longest, cell.text->size());
    EXPECT_GE(longest, std::string("1024x768x60").size());
    EXPECT_GE(height, longest * 5.25) << row11.str();
    EXPECT_DOUBLE_EQ(height, report.Sheet().RowHeight(10));
    // The legend: "Legend:" at AQ5, the texts at AY6 and AY7, 0 and 1 at AZ6 and AZ7.
    EXPECT_NE(CellXml(sheet, "AQ5").find("t=\"s\""), std::string::npos);
    EXPECT_NE(CellXml(sheet, "AZ7").find("<v>1</v>"), std::string::npos);

    const std::string strings = Unzip(file, "xl/sharedStrings.xml");
    for (const char* text :
         {"QUARN SECRET", "Legend:", "Unsupported Mode Combination", "Supported Mode Combination",
          "No Display 1", "No Display 2", "1024x768x60<", "640x480x60p<", "720x480x60i<",
          "Display 1 - Integrated LVDS", "Display 2 - HDMI",
          "Platform: Quarn\xC2\xAE VQ48 Express Chipset    OS: Windows 7    Version: 6.0.4.1",
          "Memory Freq: 800 MHz    Gfx Core Clock: 200 MHz    Display Core Clock: 400 MHz",
          "Color Depth: 32   Memory Channels: Single Channel"})
        EXPECT_NE(strings.find(text), std::string::npos) << text;
    EXPECT_EQ(strings.find("Kq7#"), std::string::npos);
}

TEST_F(SpreadsheetReport, TheLayoutComposesEachCellsFormat)
{
    ExcelObj report(shipped_.List(), shipped_.Platform());
    report.SetDisplayName("Display 2 - HDMI", 2);
    ASSERT_EQ(report.Generate(6, "", 9, 4), 1);
    const SheetModel& s = report.Sheet();
    // Swapped: 53 rows of HDMI(+RB) modes, 21 columns of RB modes.
    EXPECT_EQ(s.Find(12, 0)->text, "No Display 1");
    EXPECT_EQ(s.Find(13, 0)->text, "640x480x60p");
    EXPECT_EQ(s.Find(10, 3)->text, "1024x768x60");
    EXPECT_TRUE(s.Find(12 + 52, 2 + 20)->number.has_value());
    EXPECT_EQ(s.Find(12 + 53, 2), nullptr);
    const SheetStyle& result = s.Find(12, 2)->style;
    EXPECT_EQ(result.fillIndex, 4);
    EXPECT_EQ(result.align, SheetAlign::Center);
    EXPECT_TRUE(result.left.thin && result.right.thin && result.top.thin && result.bottom.thin);
    // The display-2 name: centred, white bold on black over the whole merge.
    for (int c = 3; c <= 2 + 20; ++c) {
        const SheetStyle& name = s.Find(11, c)->style;
        EXPECT_EQ(name.align, SheetAlign::Center);
        EXPECT_TRUE(name.bold);
        EXPECT_EQ(name.fontColorIndex, 2);
        EXPECT_EQ(name.fillIndex, 1);
    }
    // The legend block: light yellow inside a black frame; the numbers' right edge keeps it.
    EXPECT_EQ(s.Find(5, 42)->style.fillIndex, 19);
    EXPECT_EQ(s.Find(5, 42)->style.left, (SheetEdge{true, 1}));
    EXPECT_EQ(s.Find(6, 51)->style.right, (SheetEdge{true, 1}));
    EXPECT_EQ(s.Find(6, 51)->style.fillIndex, 4);
    EXPECT_EQ(s.Find(5, 50)->style.align, SheetAlign::Right);
    EXPECT_EQ(s.Find(4, 42)->style.fontColorIndex, 6);
    // Notice rows shrink to 0.8 of their height; columns C on take column C's width.
    EXPECT_DOUBLE_EQ(s.RowHeight(1), 12.0);
    EXPECT_DOUBLE_EQ(s.ColumnWidth(2 + 54), s.ColumnWidth(2));
    EXPECT_LT(s.ColumnWidth(2), SheetModel::DefaultColumnWidth); // upright labels are narrow
    EXPECT_GT(s.ColumnWidth(0), std::string("No Display 1").size() * 0.9);
}

TEST_F(SpreadsheetReport, EmptyMergesAreSkipped)
{
    ExcelObj report(shipped_.List(), shipped_.Platform());
    report.SetDisplayName("Display 1", 1);
    report.SetDisplayName("Display 2", 2);
    ASSERT_EQ(report.Generate(0, "", 12, 12), 1);
    const std::string file = "Quarn\xC2\xAE VQ48 Express Chipset mod.xlsx";
    ASSERT_TRUE(fs::exists(file)) << report.GetFileName();
    const std::string workbook = Unzip(file, "xl/workbook.xml");
    EXPECT_NE(workbook.find("<sheet name=\"Quarn\xC2\xAE VQ48 Express Chipset mod\""),
              std::string::npos);
    const std::string sheet = Unzip(file, "xl/worksheets/sheet1.xml");
    EXPECT_EQ(sheet.find("<mergeCell"), std::string::npos);
    EXPECT_NE(CellXml(sheet, "C13").find("<v>0</v>"), std::string::npos);
    EXPECT_EQ(CellXml(sheet, "D13"), "");
    EXPECT_NE(CellXml(sheet, "B14"), ""); // the names are still written
    EXPECT_NE(CellXml(sheet, "D12"), "");
}

TEST_F(SpreadsheetReport, OneCellMergesArePlainCells)
{
    ExcelObj report(shipped_.List(), shipped_.Platform());
    report.SetDisplayName("Display 1", 1);
    report.SetDisplayName("Display 2", 2);
    ASSERT_EQ(report.Generate(0, "1366x768x1792x798@60:85.5:p", 12, 12), 1);
    const std::string sheet = Unzip(report.GetFileName(), "xl/worksheets/sheet1.xml");
    EXPECT_EQ(sheet.find("<mergeCell"), std::string::npos);
    EXPECT_NE(CellXml(sheet, "B14").find("t=\"s\""), std::string::npos);
    EXPECT_NE(CellXml(sheet, "D12").find("t=\"s\""), std::string::npos);
    EXPECT_NE(CellXml(sheet, "D14"), "");
    EXPECT_EQ(CellXml(sheet, "E14"), "");
    EXPECT_EQ(report.Sheet().Find(10, 3)->text, "1366x768x60");
    EXPECT_EQ(report.Sheet().Find(13, 0)->text, "1366x768x60");
}

TEST_F(SpreadsheetReport, ThePasswordIsARegistrySetting)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, VymRegistryKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::string password = "another secret";
    ASSERT_EQ(RegSetValueEx(key, SheetPasswordValue, 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(password.c_str()),
                            static_cast<DWORD>(password.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(SheetProtectionPassword(), password);

    ExcelObj report(shipped_.List(), shipped_.Platform());
    ASSERT_EQ(report.Generate(2, "", 4, 4), 1);
    const std::string sheet = Unzip("RB modes.xlsx", "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet.find("<sheetProtection password=\"AC6E\""),
              std::string::npos);
}

TEST_F(SpreadsheetReport, APlatformWithoutReportsGetsNoWorkbook)
{
    shipped_.SetId(3);
    ExcelObj report(shipped_.List(), shipped_.Platform());
    EXPECT_EQ(report.Generate(6, "", 4, 9), 0);
    EXPECT_TRUE(fs::is_empty("."));
    EXPECT_TRUE(launcher_.Calls().empty());
}

TEST_F(SpreadsheetReport, AWorkbookThatCannotBeWrittenIsReported)
{
    fs::create_directory("RB modes.xlsx");
    ExcelObj report(shipped_.List(), shipped_.Platform());
    EXPECT_EQ(report.Generate(2, "", 4, 4), 0);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "The workbook RB modes.xlsx could not be written: Is a directory");
    EXPECT_TRUE(launcher_.Calls().empty());
    EXPECT_TRUE(fs::is_directory("RB modes.xlsx"));
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

// The library writes the workbook by name into a private folder under TMPDIR, which goes
// once the bytes are in place; without such a folder nothing is written.
TEST_F(SpreadsheetReport, TheWorkbookPassesThroughAPrivateFolderThatGoes)
{
    fs::create_directory(folder_ / "scratch");
    {
        const testsupport::ScopedVariable tmpdir("TMPDIR", (folder_ / "scratch").c_str());
        ExcelObj report(shipped_.List(), shipped_.Platform());
        ASSERT_EQ(report.Generate(2, "", 4, 4), 1);
        EXPECT_TRUE(boxes_.Boxes().empty());
        EXPECT_NE(Unzip("RB modes.xlsx", "xl/worksheets/sheet1.xml").find("<sheetData>"), std::string::npos);
        EXPECT_TRUE(fs::is_empty(folder_ / "scratch"));
    }
    fs::remove("RB modes.xlsx");
    const testsupport::ScopedVariable tmpdir("TMPDIR", (folder_ / "none").c_str());
    ExcelObj report(shipped_.List(), shipped_.Platform());
    EXPECT_EQ(report.Generate(2, "", 4, 4), 0);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "The workbook RB modes.xlsx could not be written: cannot make a "
                                      "private folder for the workbook: No such file or directory");
    EXPECT_FALSE(fs::exists("RB modes.xlsx"));
    EXPECT_EQ(launcher_.Calls().size(), 1u);
}

TEST(SheetNames, AreValidForTheSpreadsheet)
{
    ShippedPlatform shipped;
    struct {
        const char* platform;
        const char* sheet;
    } cases[] = {
        {"Quarn\xAE VQ48 Express Chipset", "Quarn\xAE VQ48 Express Chipset mod"},
        {"A[1]:*?/\\B", "A1B modes"},
        {"'Quoted'", "Quoted' modes"},
        {"", " modes"},
    };
    for (const auto& c : cases) {
        shipped.Platform().Set(15, 0, c.platform);
        ExcelObj report(shipped.List(), shipped.Platform());
        report.OutputObj::Generate(10, "", 12, 12);
        EXPECT_EQ(report.GetSheetName(), c.sheet) << c.platform;
    }
}

} // namespace
