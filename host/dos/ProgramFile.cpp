/*
 * Resolves the /proc/self/exe link; a failed or relative result falls back to argv0, or to empty
 * text when that is null.
 */
#include "host/dos/ProgramFile.h"

#include <filesystem>
#include <system_error>

namespace dos {

std::string program_file(const char* argv0)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && self.is_absolute())
        return self.string();
    return argv0 != nullptr ? argv0 : "";
}

}  // namespace dos
