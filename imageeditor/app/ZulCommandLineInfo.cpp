/*
 * Turns the batch run's plain parameters into full paths. A flag starting with 's' switches batch
 * parsing on, and each plain parameter after it fills the next of four slots through MakeFullPath,
 * keeping the first refusal.
 */
#include "imageeditor/app/ZulCommandLineInfo.h"

#include <filesystem>
#include <system_error>

#include "base/PathLimit.h"
#include "host/win/FileSystemName.h"

namespace {
constexpr const char* Invalid = "Invalid Command Line Options\n";
} // namespace

std::string ZulCommandLineInfo::MakeFullPath(const char* param, std::string* refusal)
{
    auto refuse = [refusal](const std::string& why) {
        if (refusal)
            *refusal = Invalid + why;
        return std::string();
    };
    if (!param || !*param)
        return refuse("An empty path.");
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(param, error);
    if (error)
        return refuse(ShownText(param) + "\nNo full path can be made of it.");
    // Normalizing folds "." and ".." without touching the disk.
    const std::string name = full.lexically_normal().string();
    const std::optional<std::string> text = ModelPathOf(name);
    if (!text)
        return refuse(DescribeNameNotHeld(name));
    if (!PathFits(*text))
        return refuse(DescribeLongPath(*text));
    return *text;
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
    if (slotsTaken_ >= std::size(slots))
        return;
    std::string refusal;
    *slots[slotsTaken_] = MakeFullPath(param, &refusal);
    if (!refusal.empty() && refusal_.empty())
        refusal_ = refusal;
    // The third slot, the settings file, completes the run; a fourth becomes the output, and any
    // more are ignored.
    if (slotsTaken_ >= 2)
        pathsComplete_ = true;
    ++slotsTaken_;
}
