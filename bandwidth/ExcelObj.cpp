/*
 * Turns a bandwidth calculation into a one-sheet .xlsx workbook and opens it. Generate calls
 * OutputObj::Generate, then fills a fresh SheetModel in a fixed order: header, mode labels,
 * legend, display names, banner and result matrix. It then finishes and protects the sheet and
 * writes it through FileReplacement. Texts from the platform data are code page 1252 and pass
 * through Cp1252ToUtf8 before entering the sheet. The sheet name, derived from output name 1, also
 * names the file.
 */
#include "bandwidth/ExcelObj.h"

#include "base/Cp1252.h"
#include "host/win/FileReplacement.h"
#include "bandwidth/SheetPassword.h"
#include "bandwidth/StringResource.h"
#include "bandwidth/XlsxSheetWriter.h"
#include "host/win/Launcher.h"
#include "host/win/MessageBox.h"

#include <cstring>
#include <vector>

namespace {

// Palette indexes of the report's colours.
constexpr int kBlack = 1;
constexpr int kWhite = 2;
constexpr int kRed = 3;
constexpr int kGreen = 4;
constexpr int kYellow = 6;
constexpr int kLightYellow = 19;

constexpr std::size_t kMaxSheetName = 31;

// A pair's side counts as absent when its mode is null or has zero active width and height.
bool NoMode(const BW_MODE* mode)
{
    return mode == nullptr || (mode->HActive == 0 && mode->VActive == 0);
}

} // namespace

ExcelObj::ExcelObj(const PlatformList& platformList, PlatformInfo& platform)
    : OutputObj(platformList, platform)
{
}

std::string ExcelObj::GetSheetName() const
{
    std::string name;
    // For example "'Plat/form'" loses "/" and its outer apostrophes to give "Platform", and an
    // empty result becomes "Sheet1". Leading apostrophes go before the cut to 31 characters and
    // trailing ones after it, since the cut can expose new ones.
    for (char c : GetOutputName(1))
        if (c != '\0' && std::strchr("[]:*?/\\", c) == nullptr)
            name += c;
    while (!name.empty() && name.front() == '\'')
        name.erase(name.begin());
    if (name.size() > kMaxSheetName)
        name.resize(kMaxSheetName);
    while (!name.empty() && name.back() == '\'')
        name.pop_back();
    return name.empty() ? std::string("Sheet1") : name;
}

std::string ExcelObj::GetFileName() const
{
    return Cp1252ToUtf8(GetSheetName()) + ".xlsx";
}

int ExcelObj::Generate(int modeSet, const std::string& customModes, int display1Type,
                       int display2Type)
{
    // Without reports nothing is calculated or written and 0 is returned; success returns 1.
    if (!PlatformHasReports())
        return 0;
    OutputObj::Generate(modeSet, customModes, display1Type, display2Type);
    sheet_ = SheetModel();
    SetupSheet();
    WriteHeader();
    WriteModeLabels();
    WriteLegend();
    WriteDisplayNames();
    WriteBanner();
    // WriteModeLabels must come before WriteLegend, which copies the width that column C got from
    // the auto-fit of row 11.
    WriteMatrix();
    FinishSheet(100);

    const std::string name = GetFileName();
    FileReplacement file(name);
    std::vector<std::uint8_t> workbook;
    // Any failure in opening, building, writing or committing ends in one message box and a return
    // of 0; the document is shown only after a commit.
    std::string failure = file.Ok() ? MakeXlsxWorkbook(sheet_, Cp1252ToUtf8(GetSheetName()), workbook)
                                    : std::string(std::strerror(file.ErrorNumber()));
    if (failure.empty() && (!file.Write(workbook) || !file.Commit()))
        failure = std::strerror(file.ErrorNumber());
    if (!failure.empty()) {
        // The box shows 8-bit text, as the sheet name is; the file name on disk is UTF-8.
        const std::string text =
            "The workbook " + GetSheetName() + ".xlsx could not be written: " + failure;
        MessageBox(nullptr, text.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    ShowDocument(name);
    return 1;
}

// The workbook has this one sheet; its name is GetSheetName, given when it is written.
void ExcelObj::SetupSheet() {}

void ExcelObj::WriteHeader()
{
    const std::string platform = "Platform: " + GetPlatformName() + "    OS: " + GetOsName() +
                                 "    Version: " + GetDataVersion();
    const std::string clocks = "Memory Freq: " + GetMemoryFrequencyText() +
                               "    Gfx Core Clock: " + GetCoreClockText() +
                               "    Display Core Clock: " + GetDisplayClockText();
    const std::string colour =
        "Color Depth: " + GetColorDepthText() + "   Memory Channels: " + GetMemoryChannelsText();
    const SheetRange c7 = SheetRange::At("C7");
    sheet_.SetText(c7.row, c7.col, Cp1252ToUtf8(platform));
    sheet_.SetText(c7.row + 1, c7.col, Cp1252ToUtf8(clocks));
    sheet_.SetText(c7.row + 2, c7.col, Cp1252ToUtf8(colour));
}

void ExcelObj::WriteModeLabels()
{
    const int rows = Display1().count;
    const int cols = Display2().count;
    const SheetRange c11 = SheetRange::At("C11");
    int j = 0;
    // Column labels come from the first cols pairs along pNext, and row labels from stepping by
    // SkipRow; both loops stop early if the list ends.
    for (const BW_MODE_PAIR* p = Head(); p != nullptr && j < cols; p = p->pNext, ++j)
        sheet_.SetText(c11.row, c11.col + j,
                       NoMode(p->pDisplay2) ? "No Display 2" : ModeText(*p, 1));
    const SheetRange a13 = SheetRange::At("A13");
    int i = 0;
    for (const BW_MODE_PAIR* p = Head(); p != nullptr && i < rows; p = SkipRow(p), ++i)
        sheet_.SetText(a13.row + i, a13.col,
                       NoMode(p->pDisplay1) ? "No Display 1" : ModeText(*p, 0));
    const SheetRange a11 = SheetRange::At("A11", 1, cols + 2);
    sheet_.Format(a11, [](SheetStyle& s) { s.rotation = 90; });
    sheet_.AutoFitColumns(a11);
    // Upright labels need a row as tall as the longest one, as the spreadsheet application
    // makes it when the text is turned; the file must say so itself.
    sheet_.AutoFitRows(a11);
    sheet_.AutoFitColumns(SheetRange::At("A13", rows + 10, 1));
}

void ExcelObj::WriteLegend()
{
    // The legend lists entries result codes, with the text in column AY and the code number in AZ,
    // inside a light yellow block from AQ to AZ under a black "Legend:" bar.
    const int entries = ResultOfCode(LegendCountCode);
    const SheetRange ay6 = SheetRange::At("AY6", entries, 1);
    for (int i = 0; i < entries; ++i)
        sheet_.SetText(ay6.row + i, ay6.col, ResultText(i));
    sheet_.Format(ay6, [](SheetStyle& s) { s.align = SheetAlign::Right; });

    const SheetRange aq5 = SheetRange::At("AQ5");
    sheet_.SetText(aq5.row, aq5.col, "Legend:");
    sheet_.Format(aq5, [](SheetStyle& s) {
        s.fontSize = 8;
        s.bold = true;
        s.fontColorIndex = kYellow;
    });
    sheet_.Format(SheetRange::At("AQ5", 1, 10), [](SheetStyle& s) { s.fillIndex = kBlack; });

    const SheetRange block = SheetRange::At("AQ6", entries, 10);
    sheet_.Format(block, [](SheetStyle& s) { s.fillIndex = kLightYellow; });
    sheet_.BorderAround(block, kBlack);

    const SheetRange az6 = SheetRange::At("AZ6", entries, 1);
    for (int i = 0; i < entries; ++i)
        sheet_.SetNumber(az6.row + i, az6.col, i);
    // The code numbers get the same colour rules as the matrix, so each one shows the colour it
    // has there.
    ColorResults(az6);
    sheet_.Format(az6, [](SheetStyle& s) { s.align = SheetAlign::Center; });
    sheet_.ThinBorders(az6);

    const SheetRange c13 = SheetRange::At("C13", 1, 55);
    // Gives the 55 columns from C the width that column C already has.
    sheet_.SetColumnWidth(c13, sheet_.ColumnWidth(c13.col));
}

void ExcelObj::WriteDisplayNames()
{
    const int rows = Display1().count;
    const int cols = Display2().count;
    const SheetRange b14 = SheetRange::At("B14");
    sheet_.Format(b14, [](SheetStyle& s) { s.valign = SheetVAlign::Center; });
    // Display 1's name fills B14, merged downward over rows-1 rows and turned upright; display 2's
    // name fills D12, merged across cols-1 columns.
    sheet_.Merge(SheetRange::At("B14", rows - 1, 1));
    sheet_.Format(b14, [](SheetStyle& s) { s.rotation = 90; });
    sheet_.SetText(b14.row, b14.col, Cp1252ToUtf8(Display1().name));
    sheet_.AutoFitColumns(b14);
    sheet_.Format(b14, [](SheetStyle& s) {
        s.bold = true;
        s.fontColorIndex = kWhite;
        s.fillIndex = kBlack;
    });

    const SheetRange d12 = SheetRange::At("D12");
    sheet_.Format(d12, [](SheetStyle& s) { s.align = SheetAlign::Center; });
    sheet_.Merge(SheetRange::At("D12", 1, cols - 1));
    sheet_.SetText(d12.row, d12.col, Cp1252ToUtf8(Display2().name));
    sheet_.Format(d12, [](SheetStyle& s) {
        s.bold = true;
        s.fontColorIndex = kWhite;
        s.fillIndex = kBlack;
    });
}

void ExcelObj::WriteBanner()
{
    const SheetRange c1 = SheetRange::At("C1");
    // Red 16-point bold text in C1, then the four notice strings 102 to 105 in C2 to C5 at 6
    // points.
    sheet_.SetText(c1.row, c1.col, "QUARN SECRET");
    sheet_.Format(c1, [](SheetStyle& s) {
        s.fontColorIndex = kRed;
        s.fontSize = 16;
        s.bold = true;
    });
    const SheetRange notice = SheetRange::At("C2", 4, 1);
    for (int i = 0; i < 4; ++i)
        sheet_.SetText(notice.row + i, notice.col,
                       Cp1252ToUtf8(LoadStringResource(static_cast<UINT>(102 + i))));
    // Those rows shrink to 0.8 of row 2's current height to suit the small font.
    sheet_.SetRowHeight(notice, sheet_.RowHeight(notice.row) * 0.8);
    sheet_.Format(notice, [](SheetStyle& s) { s.fontSize = 6; });
}

void ExcelObj::WriteMatrix()
{
    const int cols = Display2().count;
    const SheetRange c13 = SheetRange::At("C13");
    int i = 0;
    // Pairs fill the matrix row by row: with cols 3, pair index 4 lands at row 13+1, column C+1,
    // which is cell D14. cols must be above zero.
    for (const BW_MODE_PAIR* p = Head(); p != nullptr; p = p->pNext, ++i)
        sheet_.SetNumber(c13.row + i / cols, c13.col + i % cols, ClassifyResult(*p));
}

void ExcelObj::ColorResults(const SheetRange& range)
{
    // Old rules are removed first, so a repeated call does not stack them. Cells default to a
    // green fill; result 0 turns red, and result 1 green when the platform has reports.
    sheet_.DeleteConditionalFormats(range);
    if (PlatformHasReports())
        sheet_.AddColorRule(range, 1, kGreen);
    sheet_.AddColorRule(range, 0, kRed);
    sheet_.Format(range, [](SheetStyle& s) { s.fillIndex = kGreen; });
}

void ExcelObj::FinishSheet(int zoom)
{
    const SheetRange matrix = SheetRange::At("C13", Display1().count, Display2().count);
    ColorResults(matrix);
    sheet_.ThinBorders(matrix);
    sheet_.Format(matrix, [](SheetStyle& s) { s.align = SheetAlign::Center; });
    // Only the low 16 bits of zoom count; 0 there leaves the zoom unset.
    if (static_cast<std::int16_t>(zoom) != 0)
        sheet_.SetZoom(zoom);
    sheet_.FreezePanes(12, 2);
    sheet_.Protect(SheetProtectionPassword());
}
