#pragma once
// A zul test on the Qt driver that works in a folder of its own under the temporary folder:
// made fresh, holding the samples the test copies in and the test's own registry; the
// current folder while the test runs, when the test enters it. TearDown puts everything
// back: the current folder, zul's command line, the driver, the registry, the folder.

#include "host/qt/tests/QtTest.h"

#include "host/win/CommandLineInfo.h"
#include "host/win/Registry.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

class ZulFolderOnQt : public QtDriverTest {
protected:
    // The folder is "<name>-<process id>", so that two test programs at once keep apart.
    explicit ZulFolderOnQt(const std::string& name)
        : folder(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid())))
    {
    }

    void TearDown() override
    {
        if (!start_.empty())
            std::filesystem::current_path(start_);
        AfxSetCommandLine(0, nullptr);
        QtDriverTest::TearDown();
        ::unsetenv("KIT_REGISTRY");
        ResetRegistry();
        std::filesystem::remove_all(folder);
    }

    // The folder, empty.
    void MakeFreshFolder()
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    // A file of the kit's samples/ copied into the folder, under its own name or `as`.
    void CopySample(const std::string& name, const std::string& as = "")
    {
        std::filesystem::copy_file(std::filesystem::path(KIT_SOURCE_DIR) / "samples" / name,
                                   folder / (as.empty() ? name : as));
    }
    // The registry the programs use: a file in the folder, read afresh.
    void UseTheFoldersRegistry()
    {
        ::setenv("KIT_REGISTRY", (folder / "registry").c_str(), 1);
        ResetRegistry();
    }
    // The folder as the current one, and zul's command line bare, as a user starts it there.
    void EnterTheFolder()
    {
        start_ = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        const char* argv[] = {"zul"};
        AfxSetCommandLine(1, argv);
    }

    std::filesystem::path folder;

private:
    std::filesystem::path start_;
};
