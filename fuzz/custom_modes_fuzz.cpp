// vym's custom-mode lines: the input is the text of the Custom Modes dialog's lines, given to
// a report of the shipped platform (its data from bandwidth/VymData.txt, the Multiple Mode
// page's first choices, the engine initialised) whose Generate parses the lines, merges them
// into the matrix of the integrated panel and HDMI tables and evaluates every pair.

#include "SilentUser.h"

#include "bandwidth/OutputObj.h"
#include "bandwidth/PlatformDataLoad.h"
#include "bandwidth/engine/KivDriver.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class Report : public OutputObj {
public:
    using OutputObj::OutputObj;
    void Reset() override {}
};

// The shipped platform as the page leaves it before a report.
struct ShippedPlatform {
    PlatformList list;
    PlatformInfo* platform = nullptr;

    ShippedPlatform()
    {
        fuzz::SilentUser user;
        ScopedUserAnswerer answering(user);
        std::ifstream in(std::string(KIT_SOURCE_DIR) + "/bandwidth/VymData.txt", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!ParsePlatformData(list, text) || list.Count() == 0)
            std::abort();
        platform = list.GetPlatform(0);
        BW_CONTEXT& c = *platform->GetContext();
        BW_PLATFORM_PARAMETERS& p = *c.pPlatformParameters;
        p.iOsIndex = 2;
        p.iCoreClock = 200;
        p.iPixelClockPipeA = 400;
        p.iPixelClockPipeB = 400;
        p.iMemFrequency = 800;
        p.iMemChannels = 1;
        BW_DISPLAY_PARAMETERS& d = *c.pDisplayParameters;
        d.pModePlaneA->iBpp = d.pModePlaneB->iBpp = d.pModePlaneC->iBpp = 32;
        KivDriver().Initialize(&c);
    }
};

ShippedPlatform& Shipped()
{
    static ShippedPlatform shipped;
    return shipped;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4096)
        return -1;   // more lines than a dialog holds make only a larger matrix
    ShippedPlatform& shipped = Shipped();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t parsed = OutputObj::ParseCustomModes(text).size();
    Report report(shipped.list, *shipped.platform);
    if (report.Generate(6, text, 4, 9) != 1)
        std::abort();
    if (report.CustomCount() != int(parsed))
        std::abort();
    return 0;
}
