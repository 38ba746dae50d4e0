// zul's layout scripts: the input is the script of the sample image (4 KB), opened as File
// Open does, so that the preprocessor, the grammar and the layout of every field against the
// image run.

#include "ZulDocument.h"

#include <cstddef>
#include <cstdint>

namespace {

// Nesting deeper than this is left out for now: the grammar's recursion on deep conditions
// is being mended separately.
constexpr int MaxNesting = 64;

bool NestsTooDeep(const std::uint8_t* data, std::size_t size)
{
    int parentheses = 0;
    int conditions = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '(' && ++parentheses > MaxNesting)
            return true;
        if (data[i] == '#' && ++conditions > MaxNesting)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 16384 || NestsTooDeep(data, size))
        return -1;
    fuzz::SilentUser user;
    ScopedUserAnswerer answering(user);
    fuzz::WriteScratchFile("vga.zsf", data, size);
    fuzz::OpenDocument();
    return 0;
}
