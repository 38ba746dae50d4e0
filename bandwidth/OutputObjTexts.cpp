// Results, legend texts, mode texts, report names and the header texts.

#include "bandwidth/OutputObj.h"

#include <cstdio>

namespace {

std::string Format(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

int Signed(std::uint32_t word)
{
    return static_cast<int>(static_cast<std::int32_t>(word));
}

// The name of a mode set; null for the sets that have none.
const char* ModeSetName(int modeSet)
{
    switch (modeSet) {
    case 1: return "Non-RB";
    case 2: return "RB";
    case 3: return "Non-RB & RB";
    case 4: return "HDMI(+RB)";
    case 5: return "Non-RB & HDMI(+RB)";
    case 6: return "RB & HDMI(+RB)";
    case 8: return "DTV";
    case 9: return "Non-RB & DTV";
    case 12: return "DTV & HDMI(+RB)";
    default: return nullptr;
    }
}

} // namespace

int OutputObj::ResultOfCode(int code) const
{
    if (!PlatformHasReports())
        return -2;
    if (code == LegendCountCode)
        return 2;
    // Every verdict at least as good as 4 (the displays fit) is supported: 6 and 9 also
    // fit the video, so they count wherever 4 does.
    switch (code) {
    case 4:
    case 5:
    case 6:
    case 7:
    case 9:
        return 1;
    default:
        return 0;
    }
}

int OutputObj::ClassifyResult(const BW_MODE_PAIR& pair) const
{
    if (!PlatformHasReports())
        return -1;
    return ResultOfCode(pair.iVerdict);
}

std::string OutputObj::ResultText(int value) const
{
    static const char* const error = "Error - Platform support";
    if (!PlatformHasReports())
        return error;
    const int lastSupported = platformId_ < FirstPlatformWithHardwareVideo ? 3 : 4;
    if (value == 0)
        return "Unsupported Mode Combination";
    if (value >= 1 && value <= lastSupported)
        return "Supported Mode Combination";
    return error;
}

std::string OutputObj::ModeText(const BW_MODE_PAIR& pair, int which) const
{
    // The label style follows the table this display was actually given.
    const ReportDisplay& display = which == 0 ? display1_ : display2_;
    const BW_MODE* mode = which == 0 ? pair.pDisplay1 : pair.pDisplay2;
    if (mode == nullptr)
        return {};
    char text[64];
    if (display.tableFlag == BW_MODES_HDMI || display.tableFlag == BW_MODES_DTV ||
        mode->bInterlaced == 1)
        std::snprintf(text, sizeof text, "%dx%dx%d%c", Signed(mode->HActive),
                      Signed(mode->VActive), Signed(mode->RR), mode->bInterlaced == 1 ? 'i' : 'p');
    else
        std::snprintf(text, sizeof text, "%dx%dx%d", Signed(mode->HActive), Signed(mode->VActive),
                      Signed(mode->RR));
    return text;
}

std::string OutputObj::GetOutputName(int kind) const
{
    const char* name = ModeSetName(modeSet_);
    std::string text = name != nullptr ? name : kind == 0 ? "output" : GetPlatformName();
    return text + (kind == 0 ? ".txt" : " modes");
}

std::string OutputObj::GetPlatformName() const { return platform_.GetName(); }

std::string OutputObj::GetOsName() const
{
    switch (Parameters().iOsIndex) {
    case 0: return "Windows XP";
    case 1: return "Windows Vista";
    default: return "Windows 7";
    }
}

std::string OutputObj::GetDataVersion() const { return platformList_.GetVersion(); }

std::string OutputObj::GetMemoryFrequencyText() const
{
    return Format("%d MHz", Parameters().iMemFrequency);
}

std::string OutputObj::GetMemoryChannelsText() const
{
    return Parameters().iMemChannels == 1 ? "Single Channel" : "Dual Channel";
}

std::string OutputObj::GetCoreClockText() const
{
    return Format("%d MHz", Parameters().iCoreClock);
}

// The page keeps the display core clock in the pipe-A pixel clock.
std::string OutputObj::GetDisplayClockText() const
{
    return Format("%d MHz", Parameters().iPixelClockPipeA);
}

std::string OutputObj::GetColorDepthText() const
{
    return Format("%d", static_cast<int>(static_cast<unsigned>(bytesPerPixel_) * 8u));
}
