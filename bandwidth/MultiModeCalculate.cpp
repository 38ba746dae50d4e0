// The Multiple Mode page's calculation: the context from the controls, the engine's start,
// the report's display names and mode set, and the report.
#include "bandwidth/MultiMode.h"

#include "bandwidth/ComboFill.h"
#include "bandwidth/ExcelObj.h"
#include "bandwidth/ModeSet.h"
#include "bandwidth/ReportDisplay.h"
#include "bandwidth/TextObj.h"
#include "bandwidth/VerdictMessage.h"
#include "bandwidth/VymResource.h"
#include "bandwidth/engine/KivDriver.h"
#include "bandwidth/engine/PlatformIds.h"

#include "host/win/MessageBox.h"

#include <cstdio>
#include <memory>

namespace {
// Joins label and chosen text as "label - text", cut to 511 characters; "Display 1" and "Analog"
// give "Display 1 - Analog".
std::string NameOf(const char* display, const std::string& chosen)
{
    char text[512];
    std::snprintf(text, sizeof text, "%s - %s", display, chosen.c_str());
    return text;
}
} // namespace

void MultiMode::FillContext(BW_CONTEXT& context)
{
    // The operating-system list is not read.
    if (IsShown(IDC_GFX_CLOCK))
        context.pPlatformParameters->iOsIndex = OsIndexDefault;
    FillPlatformChoices(context);
    // When shown, the colour choice sets the same bits per pixel on all three planes; the report
    // built later reads plane A's value and divides it by 8.
    if (IsShown(IDC_COLOR)) {
        BW_DISPLAY_PARAMETERS& display = *context.pDisplayParameters;
        const auto bits = static_cast<std::uint32_t>(SelectedValue(color_));
        display.pModePlaneA->iBpp = bits;
        display.pModePlaneB->iBpp = bits;
        display.pModePlaneC->iBpp = bits;
    }
}

void MultiMode::Calculate(int kind)
{
    // A missing platform, context or platform list ends the calculation without a message.
    UpdateData(TRUE);
    PlatformInfo* platform = SelectedPlatform();
    if (!platform || !platform->GetContext() || !platforms_)
        return;
    BW_CONTEXT& context = *platform->GetContext();
    FillContext(context);

    // The engine is initialised with the filled context before any report is made; a nonzero
    // result gives the undetermined message and no report.
    KivDriver driver;
    if (driver.Initialize(&context) != 0) {
        MessageBox(kUndeterminedText, "ERROR", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    std::unique_ptr<OutputObj> report;
    if (kind == SpreadsheetReport)
        report = std::make_unique<ExcelObj>(*platforms_, *platform);
    else
        report = std::make_unique<TextObj>(*platforms_, *platform);

    // Types stay NO_DISPLAY_TYPE and names stay empty unless both display lists are shown.
    int type1 = NO_DISPLAY_TYPE;
    int type2 = NO_DISPLAY_TYPE;
    std::string name1;
    std::string name2;
    if (IsShown(IDC_DISPLAY1) && IsShown(IDC_DISPLAY2)) {
        name1 = display1_.GetWindowText();
        name2 = display2_.GetWindowText();
        type1 = SelectedValue(display1_);
        type2 = SelectedValue(display2_);
    }
    const int id = report->GetPlatformId();
    // Platforms without a calculation or without a colour depth stop here.
    if (!IsCalculatedPlatform(id) || RefuseWithoutColorDepth(*platform))
        return;
    // Fixed-port platforms and ids below FirstPlatformWithModeTables keep the non-RB set; others
    // OR both types' tables, e.g. types 2 and 5 give 2 | 8 = 10.
    int modeSet = BW_MODES_NON_RB;
    if (HasFixedPorts(id)) {
        report->SetDisplayName("Display 1", 1);
        report->SetDisplayName("Display 2", 2);
    } else {
        report->SetDisplayName(NameOf("Display 1", name1), 1);
        report->SetDisplayName(NameOf("Display 2", name2), 2);
        if (id >= FirstPlatformWithModeTables)
            modeSet = MakeModeSet(TableOfDisplayType(type1), TableOfDisplayType(type2));
    }
    report->Generate(modeSet, std::string(customModes_), type1, type2);
}
