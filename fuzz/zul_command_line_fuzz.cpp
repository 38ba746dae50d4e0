// zul's command line: the input is the arguments after the program's name, separated by NUL
// bytes (a final NUL ends the last one), read by the framework into ZulCommandLineInfo as
// main does; every path it keeps is a full path of at most 259 characters, and a parameter
// that cannot be one is refused, never left out.

#include "FuzzSupport.h"

#include "host/win/CommandLineInfo.h"
#include "imageeditor/app/ZulCommandLineInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void CheckPath(const std::string& path)
{
    if (path.size() > 259 || (!path.empty() && path[0] != '/'))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::CommandLine line = fuzz::SplitCommandLine("zul", data, size);
    if (line.words.size() > 64)
        return -1;
    AfxSetCommandLine(line.argc(), line.argv.data());
    ZulCommandLineInfo info;
    AfxParseCommandLine(info);
    for (const std::string* path : {&info.GetBinaryPath(), &info.GetScriptPath(), &info.GetSettingsPath(),
                                    &info.GetOutputPath()})
        CheckPath(*path);
    // A slot is empty only for a parameter that was refused, and then the refusal says so.
    if (info.IsBatchRun() && info.GetRefusal().empty() &&
        (info.GetBinaryPath().empty() || info.GetScriptPath().empty() || info.GetSettingsPath().empty()))
        std::abort();
    return 0;
}
