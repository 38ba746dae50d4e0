// PRAXOTEK.INI: the input is the INI file, read with praxotek's own arguments empty, so that
// its words alone make the token list that the option parse reads.

#include "PraxotekOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::WriteScratchFile("PRAXOTEK.INI", data, size);
    const char* const argv[] = {"praxotek", nullptr};
    fuzz::ParsePraxotekOptions(1, argv);
    return 0;
}
