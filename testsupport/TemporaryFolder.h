#pragma once
// A new temporary folder (under the temporary directory, named for the test process) that is
// the current folder while the object lives; then the previous current folder comes back and
// the folder goes, also when a test left files in it without rights.

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace testsupport {

class CurrentTemporaryFolder {
public:
    explicit CurrentTemporaryFolder(const std::string& name)
        : previous_(std::filesystem::current_path()),
          folder_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
    }
    ~CurrentTemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(folder_, ignored);
    }
    CurrentTemporaryFolder(const CurrentTemporaryFolder&) = delete;
    CurrentTemporaryFolder& operator=(const CurrentTemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return folder_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

} // namespace testsupport
