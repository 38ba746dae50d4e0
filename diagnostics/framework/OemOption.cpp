#include "diagnostics/framework/OptionParser.h"

#include "diagnostics/framework/OptionMessage.h"
#include "diagnostics/framework/OptionRecord.h"

#include "base/AsciiCase.h"

#include <string>

// Reads a comma-separated oem list, item by item, ignoring case. Empty items are skipped. "pcd"
// sets oem_pcd and ipe to 1 and the loop goes on. "std" clears both and ends the parse at once.
// Any other item writes a message and returns 0, and flags set by an earlier "pcd" stay set.
int parse_oem_option(const char* keyword, const char* value)
{
    const std::string text = value;
    std::size_t start = 0;
    // Using <= lets a final empty item be seen; after the last item start becomes size + 1 and the
    // loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string item = text.substr(start, end - start);
        start = end + 1;
        if (item.empty())
            continue;
        // For "pcd,,std" the flags are set, the empty item is skipped, and "std" clears them
        // again, so it returns 1 with both flags 0.
        if (EqualsAsciiNoCase(item, "std")) {
            g_options.oem_pcd = 0;
            g_options.ipe = 0;
            return 1;
        }
        if (EqualsAsciiNoCase(item, "pcd")) {
            g_options.oem_pcd = 1;
            g_options.ipe = 1;
            continue;
        }
        option_message("Invalid oem option specified for -o %s %s option\n", keyword, item.c_str());
        return 0;
    }
    return 1;
}
