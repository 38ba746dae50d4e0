#pragma once
// Temporary folders for tests. TemporaryFolder: a new folder of its own (mkdtemp) under the
// temporary directory or a given one, that goes with the object. CurrentTemporaryFolder: such
// a folder under the temporary directory that is the current folder while the object lives;
// then the previous current folder comes back and the folder goes. Both remove their folder
// also when a test left files in it without rights.

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

// Removes a test's folder and what it holds, giving the folder back its owner's rights first.
inline void RemoveTemporaryFolder(const std::filesystem::path& folder)
{
    std::error_code ignored;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(folder, ignored);
}

class TemporaryFolder {
public:
    // A folder named `name`-XXXXXX (made unique) in `parent`, only its owner's to use; Path()
    // is empty when it cannot be made (the test checks).
    explicit TemporaryFolder(const std::string& name,
                             const std::filesystem::path& parent = std::filesystem::temp_directory_path())
    {
        std::string pattern = (parent / (name + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()))
            folder_ = pattern;
    }
    ~TemporaryFolder()
    {
        if (!folder_.empty())
            RemoveTemporaryFolder(folder_);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return folder_; }

private:
    std::filesystem::path folder_;
};

class CurrentTemporaryFolder {
public:
    explicit CurrentTemporaryFolder(const std::string& name) : previous_(std::filesystem::current_path()), folder_(name)
    {
        if (folder_.Path().empty())
            throw std::filesystem::filesystem_error("cannot make a temporary folder", std::filesystem::temp_directory_path(),
                                                    std::error_code(errno, std::generic_category()));
        std::filesystem::current_path(folder_.Path());
    }
    // The previous current folder comes back before the folder goes.
    ~CurrentTemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }

    const std::filesystem::path& Path() const { return folder_.Path(); }

private:
    std::filesystem::path previous_;
    TemporaryFolder folder_;
};

} // namespace testsupport
