// libFuzzer target for the EDID decoder: any input of up to 256 bytes is given to
// decode_edid as the bytes read from the display; the log goes to the null device.

#include "diagnostics/framework/Output.h"
#include "diagnostics/checks/EdidDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool opened = open_log_file("/dev/null") == 1;
    if (!opened)
        std::abort();
    if (size > EDID_BUFFER_SIZE)
        return -1;   // more than a display structure holds: not kept in the corpus
    const int result = decode_edid(std::span<const std::uint8_t>(data, size));
    if (result < 0 || result > 2)
        std::abort();
    return 0;
}
