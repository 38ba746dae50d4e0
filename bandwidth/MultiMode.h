#pragma once
// The Multiple Mode page (template 1292), the sheet's first page: every combination of the
// mode tables of the two chosen display types (and the user's custom modes) judged by the
// engine for the chosen platform, written as a text report or a spreadsheet. On its first
// showing it hides the sheet's OK button, renames Cancel to "Close" and gives the sheet the
// program's icon. The custom-mode lines live as long as the page.
//   MultiMode.cpp           lists, platform change, custom modes
//   MultiModeCalculate.cpp  the context and the report

#include "bandwidth/PlatformPage.h"

#include <string>

class MultiMode : public PlatformPage {
public:
    // Report kinds of Calculate.
    static constexpr int TextReport = 0;
    static constexpr int SpreadsheetReport = 1;

    MultiMode();

    BOOL OnInitDialog() override;
    void OnSelchangePlatform() override;
    void OnCustomModes();
    void OnCalculateText() { Calculate(TextReport); }
    void OnCalculateExcel() { Calculate(SpreadsheetReport); }

    void Calculate(int kind);
    void FillContext(BW_CONTEXT& context);

    const std::string& CustomModes() const { return customModes_; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::string customModes_;
};
