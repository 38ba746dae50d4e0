// zul's layout scripts: the input is the script of the sample image (4 KB), opened as File
// Open does, so that the preprocessor, the grammar and the layout of every field against the
// image run.

#include "ZulDocument.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 16384)
        return -1;
    fuzz::SilentUser user;
    ScopedUserAnswerer answering(user);
    fuzz::WriteScratchFile("vga.zsf", data, size);
    fuzz::OpenDocument();
    return 0;
}
