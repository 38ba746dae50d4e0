#include "imageeditor/app/ZulCommandLineInfo.h"

#include <filesystem>
#include <system_error>

namespace {
// The platform's path buffer, its NUL included.
constexpr std::size_t MaxPath = 260;
} // namespace

std::string ZulCommandLineInfo::MakeFullPath(const char* param)
{
    if (!param || !*param)
        return {};
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(param, error);
    if (error)
        return {};
    std::string text = full.lexically_normal().string();
    if (text.size() >= MaxPath)
        return {};
    return text;
}

void ZulCommandLineInfo::ParseParam(const char* param, BOOL flag, BOOL)
{
    if (!param)
        return;
    if (flag) {
        if (param[0] == 's')
            batch_ = true;
        return;
    }
    if (!batch_)
        return;
    std::string* slots[] = {&binaryPath_, &scriptPath_, &settingsPath_, &outputPath_};
    for (std::size_t i = 0; i < std::size(slots); ++i) {
        if (!slots[i]->empty())
            continue;
        *slots[i] = MakeFullPath(param);
        if (i >= 2 && !slots[i]->empty())
            pathsComplete_ = true;
        return;
    }
}
