// praxotek's command line: the input is the arguments after the program's name, separated by
// NUL bytes (a final NUL ends the last one), with no INI file, for the token list and the
// option parse.

#include "PraxotekOptions.h"

#include <cstdio>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::remove(fuzz::IniFilePath().c_str());
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += char(data[i]);
        }
    }
    if (!word.empty())
        words.push_back(word);
    if (words.size() > 400)
        return -1;
    std::vector<const char*> argv{"praxotek"};
    for (const auto& w : words)
        argv.push_back(w.c_str());
    argv.push_back(nullptr);
    fuzz::ParsePraxotekOptions(int(argv.size() - 1), argv.data());
    return 0;
}
