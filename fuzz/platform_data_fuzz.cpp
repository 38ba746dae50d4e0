// vym's platform-data language: the input is the text that the program takes out of its
// resource VYMDATA, parsed into a platform list by ParsePlatformData under the start-up
// handler (a refused text shows its one box, answered by the silent user).

#include "SilentUser.h"

#include "bandwidth/PlatformDataLoad.h"
#include "bandwidth/engine/PlatformList.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::SilentUser user;
    ScopedUserAnswerer answering(user);
    PlatformList platforms;
    ParsePlatformData(platforms, std::string(reinterpret_cast<const char*>(data), size));
    for (std::size_t i = 0; i < platforms.Count(); ++i)
        platforms.GetPlatform(i);
    return 0;
}
