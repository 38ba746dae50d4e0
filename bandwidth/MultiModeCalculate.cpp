// The Multiple Mode page's calculation: the context from the controls, the engine's start,
// the report's display names and mode set, and the report.
#include "bandwidth/MultiMode.h"

#include "bandwidth/ComboFill.h"
#include "bandwidth/ExcelObj.h"
#include "bandwidth/ModeSet.h"
#include "bandwidth/TextObj.h"
#include "bandwidth/VerdictMessage.h"
#include "bandwidth/VymResource.h"
#include "bandwidth/engine/KivDriver.h"

#include "host/win/MessageBox.h"

#include <cstdio>
#include <memory>

namespace {
constexpr int kNoDisplayType = 12;

std::string NameOf(const char* display, const std::string& chosen)
{
    char text[512];
    std::snprintf(text, sizeof text, "%s - %s", display, chosen.c_str());
    return text;
}
} // namespace

void MultiMode::FillContext(BW_CONTEXT& context)
{
    BW_PLATFORM_PARAMETERS& platform = *context.pPlatformParameters;
    BW_VIDEO_PARAMETERS& video = *context.pVideoParameters;
    BW_DISPLAY_PARAMETERS& display = *context.pDisplayParameters;

    if (IsShown(IDC_GFX_CLOCK))
        platform.iOsIndex = 2;
    if (platform.iPlatformId == 4 || platform.iPlatformId == 5)
        platform.iOsIndex = 0;

    video.bOsFlag1 = 0;
    video.bOsFlag2 = 0;
    video.iVideoControl |= BW_VIDEO_OVERLAY;
    if (platform.iOsIndex == 3) {
        video.iVideoControl &= ~BW_VIDEO_OVERLAY;
        video.bOsFlag1 = 1;
        video.bOsFlag2 = 1;
    }
    if (platform.iPlatformId >= 11) {
        video.iVideoControl &= ~BW_VIDEO_OVERLAY;
        video.iVideoControl |= BW_VIDEO_SPRITE;
    }

    if (IsShown(IDC_ISOCH)) {
        const int check = isoch_.GetCheck();
        context.iComponentControl = (context.iComponentControl & ~BW_COMPONENT_ISOCH) |
                                    ((check & 1) ? BW_COMPONENT_ISOCH : 0);
        platform.bIsochSupported = check;
        platform.iIsochTimeslots = SelectedValue(timeslots_);
    }
    if (IsShown(IDC_GFX_CLOCK)) {
        platform.iCoreClock = SelectedValue(gfxClock_);
        if (IsShown(IDC_DISPLAY_CLOCK)) {
            platform.iPixelClockPipeA = SelectedValue(displayClock_);
            platform.iPixelClockPipeB = platform.iPixelClockPipeA;
        }
    }
    if (IsShown(IDC_MEM_FREQ))
        platform.iMemFrequency = SelectedValue(memFreq_);
    if (IsShown(IDC_MEM_CHANNEL))
        platform.iMemChannels = SelectedValue(memChannel_);
    if (IsShown(IDC_COLOR)) {
        const auto bits = static_cast<std::uint32_t>(SelectedValue(color_));
        display.pModePlaneA->iBpp = bits;
        display.pModePlaneB->iBpp = bits;
        display.pModePlaneC->iBpp = bits;
    }
}

void MultiMode::Calculate(int kind)
{
    UpdateData(TRUE);
    PlatformInfo* platform = SelectedPlatform();
    if (!platform || !platform->GetContext() || !platforms_)
        return;
    BW_CONTEXT& context = *platform->GetContext();
    FillContext(context);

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

    int type1 = kNoDisplayType;
    int type2 = kNoDisplayType;
    std::string name1;
    std::string name2;
    if (IsShown(IDC_DISPLAY1) && IsShown(IDC_DISPLAY2)) {
        name1 = display1_.GetWindowText();
        name2 = display2_.GetWindowText();
        type1 = SelectedValue(display1_);
        type2 = SelectedValue(display2_);
    }
    const int id = report->GetPlatformId();
    if (id < 4 || id > 15 || RefuseWithoutColorDepth(*platform))
        return;
    int modeSet = BW_MODES_NON_RB;
    if (id == 4 || id == 6) {
        report->SetDisplayName("Display 1", 1);
        report->SetDisplayName("Display 2", 2);
    } else {
        report->SetDisplayName(NameOf("Display 1", name1), 1);
        report->SetDisplayName(NameOf("Display 2", name2), 2);
        if (id >= 7)
            modeSet = MakeModeSet(TableOfDisplayType(type1), TableOfDisplayType(type2));
    }
    report->Generate(modeSet, std::string(customModes_), type1, type2);
}
