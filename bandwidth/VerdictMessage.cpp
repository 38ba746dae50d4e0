/*
 * Picks the message box for a verdict and platform id. Verdicts 0 to 3 give an error whose text
 * carries "(0)" only on newer platforms. Verdicts 4 and 5 give fixed successes. Verdicts 6 and 9
 * give a success only on newer platforms, and 7 gives a success numbered 4 there and 3 elsewhere.
 * Verdict 10 gives the undetermined box, and any other verdict gives none.
 */
#include "bandwidth/VerdictMessage.h"

#include "bandwidth/engine/PlatformIds.h"
#include "host/win/MessageBox.h"

std::optional<VerdictMessage> MessageForVerdict(std::int32_t verdict, std::int32_t platformId)
{
    // Newer means FirstPlatformWithHardwareVideo through MaxPlatformId, both ends included.
    const bool newer = platformId >= FirstPlatformWithHardwareVideo && platformId <= MaxPlatformId;
    const auto success = [](const char* text) { return VerdictMessage{text, "Success", MB_ICONINFORMATION}; };
    switch (verdict) {
    case 0:
    case 1:
    case 2:
    case 3: return VerdictMessage{newer ? "Not Supported(0)\n\n" : "Not Supported\n\n", "Error", MB_ICONSTOP};
    case 4: return success("Supported(1)\nDetails: Bandwidth sufficient for display planes but not for video");
    case 5: return success("Supported(2)\nDetails: Bandwidth sufficient for display and SWMC based video");
    case 6:
    case 9:
        if (!newer)
            return std::nullopt;
        return success("Supported(3)\nDetails: Bandwidth sufficient for display and HWMC or HWVLD based video only");
    case 7:
        return success(newer ? "Supported(4)\nDetails: Bandwidth sufficient for display and HWMC based video"
                             : "Supported(3)\nDetails: Bandwidth sufficient for display and HWMC based video");
    case 10: return VerdictMessage{kUndeterminedText, "Unknown", MB_ICONEXCLAMATION};
    default: return std::nullopt;
    }
}
