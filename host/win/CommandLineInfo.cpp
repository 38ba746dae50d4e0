#include "host/win/CommandLineInfo.h"

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {
std::vector<std::string>& Arguments()
{
    static std::vector<std::string> arguments;
    return arguments;
}

// '-' or '/' starts a flag. This machine's absolute paths also begin with '/': such a
// parameter is a path when it names something that exists, or holds a '.' or a second '/'
// (no flag does), and a flag only otherwise.
bool IsFlag(const std::string& argument)
{
    if (argument.empty())
        return false;
    if (argument[0] == '-')
        return true;
    if (argument[0] != '/')
        return false;
    if (argument.find_first_of("./", 1) != std::string::npos)
        return false;
    struct stat status {};
    return ::lstat(argument.c_str(), &status) != 0;
}
} // namespace

void CCommandLineInfo::ParseParam(const char*, BOOL, BOOL) {}

void AfxSetCommandLine(int argc, const char* const* argv)
{
    Arguments().clear();
    for (int i = 1; i < argc && argv && argv[i]; ++i)
        Arguments().emplace_back(argv[i]);
}

void AfxParseCommandLine(CCommandLineInfo& info)
{
    const auto& arguments = Arguments();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool flag = IsFlag(argument);
        const char* text = argument.c_str() + (flag ? 1 : 0);
        info.ParseParam(text, flag ? TRUE : FALSE, i + 1 == arguments.size() ? TRUE : FALSE);
    }
}
