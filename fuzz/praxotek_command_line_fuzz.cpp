// praxotek's command line: the input is the arguments after the program's name, separated by
// NUL bytes (a final NUL ends the last one), with no INI file, for the token list and the
// option parse.

#include "PraxotekOptions.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::remove(fuzz::IniFilePath().c_str());
    const fuzz::CommandLine line = fuzz::SplitCommandLine("praxotek", data, size);
    if (line.words.size() > 400)
        return -1;
    fuzz::ParsePraxotekOptions(line.argc(), line.argv.data());
    return 0;
}
