#pragma once
// The spreadsheet report: the evaluated matrix laid out on one worksheet of a new workbook
// (banner and notice, header, display-2 modes across and display-1 modes down, the result
// of every pair as a coloured number, a legend, frozen panes and sheet protection),
// written as a file named after the sheet with ".xlsx" in the current folder, then opened
// for the user. Texts of the platform data go into the file as UTF-8.

#include "bandwidth/OutputObj.h"
#include "bandwidth/SheetModel.h"

class ExcelObj : public OutputObj {
public:
    ExcelObj(const PlatformList& platformList, PlatformInfo& platform);

    // 1 when the workbook was written; 0 for a platform id that gets no report, or when
    // the file could not be written (after a message box naming the file and the reason).
    int Generate(int modeSet, const std::string& customModes, int display1Type,
                 int display2Type) override;
    void Reset() override {}
    // The mode set's name with " modes" (the platform's name for a set without a name),
    // made a valid sheet name: at most 31 characters, none of []:*?/\, and no apostrophe
    // at either end. Code page 1252, like the platform data.
    std::string GetSheetName() const;
    // The workbook's file name: the sheet name in UTF-8 with ".xlsx".
    std::string GetFileName() const;

    // The sheet the last Generate laid out.
    const SheetModel& Sheet() const { return sheet_; }

private:
    void SetupSheet();
    void WriteHeader();
    void WriteModeLabels();
    void WriteLegend();
    void WriteDisplayNames();
    void WriteBanner();
    void WriteMatrix();
    void ColorResults(const SheetRange& range);
    void FinishSheet(int zoom);

    SheetModel sheet_;
};
