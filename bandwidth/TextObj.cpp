#include "bandwidth/TextObj.h"

#include "host/win/FileReplacement.h"
#include "bandwidth/StringResource.h"
#include "host/win/Launcher.h"
#include "host/win/MessageBox.h"

namespace {

// The text file's line ends: every LF is stored as CR LF.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

} // namespace

TextObj::TextObj(const PlatformList& platformList, PlatformInfo& platform)
    : OutputObj(platformList, platform)
{
}

std::string TextObj::ReportText() const
{
    std::string t = "QUARN SECRET\n";
    for (UINT id = 102; id <= 105; ++id)
        t += LoadStringResource(id) + "\n";
    t += "\n";
    t += "Platform:\t\t" + GetPlatformName() + "\n";
    t += "Operating System:\t" + GetOsName() + "\n";
    t += "Version:\t\t" + GetDataVersion() + "\n\n";
    t += "Memory Frequency:\t" + GetMemoryFrequencyText() + "\n";
    t += "Memory Channels:\t" + GetMemoryChannelsText() + "\n";
    t += "Graphics Core Clock:\t" + GetCoreClockText() + "\n";
    t += "Display Core Clock:\t" + GetDisplayClockText() + "\n";
    t += "Color Depth:\t\t" + GetColorDepthText() + "\n\n";
    if (!Display1().name.empty())
        t += "Display 1:\t\t" + Display1().name + "\n";
    if (!Display2().name.empty())
        t += "Display 2:\t\t" + Display2().name + "\n\n";
    t += "Legend:\n";
    for (int i = 0; i < ResultOfCode(LegendCountCode); ++i)
        t += "\tResult(" + std::to_string(i) + ") = " + ResultText(i) + "\n";
    t += "\n";
    const BW_MODE_PAIR* head = Head();
    if (head != nullptr && head->pNext != nullptr)
        for (const BW_MODE_PAIR* pair = head; pair != nullptr; pair = pair->pNext)
            t += "Display 1: " + ModeText(*pair, 0) + ", Display 2: " + ModeText(*pair, 1) +
                 ", Result: " + std::to_string(ClassifyResult(*pair)) + "\n";
    t += "\n\n";
    return t;
}

int TextObj::Generate(int modeSet, const std::string& customModes, int display1Type,
                      int display2Type)
{
    OutputObj::Generate(modeSet, customModes, display1Type, display2Type);
    const std::string name = GetFileName();
    // The text is whole before its file is begun, so that a report that cannot be built (out
    // of memory) leaves no temporary file.
    const std::string text = WithCrLf(ReportText());
    // The file is replaced whole, so an earlier report (and its read-only state) stays as
    // it was when the new one cannot be written. The report's own read-only mark does not
    // stop the next report; the new one gets it again.
    FileReplacement file(name, {.replaceReadOnly = true, .markReadOnly = true});
    if (!file.Write(text) || !file.Commit()) {
        MessageBox(nullptr, "Could not open output file", nullptr, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    ShowDocument(name);
    return 1;
}
