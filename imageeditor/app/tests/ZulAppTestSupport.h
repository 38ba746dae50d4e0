/*
 * Prepares the application tests: a folder per process and test holding an image of bytes 1 to 32,
 * the script, and a settings file. The settings set $a to 5A on page One and $b to C3 on page Two,
 * and a registry file lives in the same folder. Start puts the program name in front of the
 * arguments, installs them as the command line, lets the app read it, and returns InitInstance's
 * result. TearDown puts back the starting working folder and clears the command line, so a test
 * may change either.
 */
#pragma once
// A temporary folder with a small image, its script and a settings file, a registry of its
// own, and the application run over a command line.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "host/win/CommandLineInfo.h"
#include "host/win/MessageBox.h"
#include "host/win/Registry.h"
#include "host/win/WindowSystem.h"
#include "imageeditor/app/CZulApp.h"
#include "imageeditor/app/tests/MainFrameOf.h"
#include "imageeditor/app/tests/ProgramRegistry.h"
#include "testsupport/FileBytes.h"

using testsupport::ByteSum;
using testsupport::ReadFile;
using testsupport::WriteFile;

// A text as a step file quotes it.
inline std::string Quoted(const std::string& text)
{
    // A backslash goes before each quote or backslash, and the whole is wrapped in quotes. For
    // example, a"b becomes "a\"b".
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

class ZulAppTest : public ::testing::Test {
protected:
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("zul-app-" + std::to_string(::getpid()) + "-" +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string imagePath = (folder / "vga.dat").string();
    std::string scriptPath = (folder / "vga.zsf").string();
    std::string settingsPath = (folder / "vga.ssf").string();
    std::string outputPath = (folder / "out.dat").string();
    std::filesystem::path startFolder = std::filesystem::current_path();

    static constexpr const char* Script =
        "StructDef $a 1 byte $b 1 byte EndStruct\n"
        "BeginInfoBlock PPVer 3 Image 0 Thru EOF At EOF EndInfoBlock\n"
        "Page \"One\" Title \"t1\" Page \"Sub\" EditNum $a, \"A\", HEX EndPage EndPage\n"
        "Page \"Two\" Title \"t2\" EditNum $b, \"B\", HEX EndPage\n";

    void SetUp() override
    {
        Windows().Reset();
        std::filesystem::create_directories(folder);
        ::setenv("KIT_REGISTRY", (folder / "registry").c_str(), 1);
        ResetRegistry();
        std::string bytes(32, '\0');
        // Each byte holds its offset plus one, so tests can tell positions apart by value.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i + 1);
        WriteFile(imagePath, bytes);
        WriteFile(scriptPath, Script);
        WriteFile(settingsPath, "\r\nPAGE One\r\n$a 5A\r\n\r\nPAGE Two\r\n$b C3\r\n");
    }
    void TearDown() override
    {
        // A test may change the working folder, so it is put back before the folder is removed.
        std::filesystem::current_path(startFolder);
        AfxSetCommandLine(0, nullptr);
        Windows().Reset();
        ::unsetenv("KIT_REGISTRY");
        ResetRegistry();
        std::filesystem::remove_all(folder);
    }

    // Reads these arguments as the program's command line, as the entry point does, and runs
    // the application's start-up; its answer.
    BOOL Start(CZulApp& app, std::vector<std::string> arguments)
    {
        // argv[0] is the program name, as in a real start. The argv entries point into the strings
        // of `arguments`.
        arguments.insert(arguments.begin(), "zul");
        std::vector<const char*> argv;
        for (const auto& argument : arguments)
            argv.push_back(argument.c_str());
        AfxSetCommandLine(static_cast<int>(argv.size()), argv.data());
        app.ReadCommandLine();
        return app.InitInstance();
    }

};
