#include "diagnostics/checks/HcrcPoint.h"

#include "diagnostics/framework/SubsectionResult.h"
#include "diagnostics/checks/HardwareCrc.h"

#include <cstdio>

namespace {

// The additional text of the last point filled; the framework copies it when the point
// is reported.
char g_hcrc_text[ADDITIONAL_TEXT_SIZE];

} // namespace

void fill_hcrc_point(TestPoint& point, std::uint16_t r, std::uint16_t mode)
{
    const std::uint16_t outcome = r & 0xF;
    point.correct = 1;
    point.actual = r;
    point.width = 2;
    point.pass = outcome == HCRC_PASSED;
    point.description = "hCRC check of display image";
    const char* format = "Unknown hCRC result for video mode 0x%X";
    if (outcome == 0 || outcome == HCRC_PASSED)
        format = "Video mode 0x%X";
    else if (outcome == HCRC_NO_ENTRY)
        format = "hCRC not supported for video mode 0x%X";
    std::snprintf(g_hcrc_text, sizeof g_hcrc_text, format, mode);
    point.additional = g_hcrc_text;
}
