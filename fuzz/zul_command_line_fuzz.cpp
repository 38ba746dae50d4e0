// zul's command line: the input is the arguments after the program's name, separated by NUL
// bytes (a final NUL ends the last one), read by the framework into ZulCommandLineInfo as
// main does; every path it keeps is a full path of at most 259 characters.

#include "host/win/CommandLineInfo.h"
#include "imageeditor/app/ZulCommandLineInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void CheckPath(const std::string& path)
{
    if (path.size() > 259 || (!path.empty() && path[0] != '/'))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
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
    if (words.size() > 64)
        return -1;
    std::vector<const char*> argv{"zul"};
    for (const auto& w : words)
        argv.push_back(w.c_str());
    argv.push_back(nullptr);
    AfxSetCommandLine(int(argv.size() - 1), argv.data());
    ZulCommandLineInfo info;
    AfxParseCommandLine(info);
    for (const std::string* path : {&info.GetBinaryPath(), &info.GetScriptPath(), &info.GetSettingsPath(),
                                    &info.GetOutputPath()})
        CheckPath(*path);
    if (info.IsBatchRun() && (info.GetBinaryPath().empty() || info.GetScriptPath().empty() ||
                              info.GetSettingsPath().empty()))
        std::abort();
    return 0;
}
