/*
 * Tests that program_file_path builds a file's path from the folder of the program path given to
 * set_program_folder. The folder runs up to and including the last slash or backslash. A program
 * path without one, or a null one, gives the bare name. TearDown calls reset_program_folder so
 * each test starts without a folder.
 */
#include "diagnostics/framework/ProgramFolder.h"
#include "testsupport/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ProgramFolder : public ::testing::Test {
protected:
    void TearDown() override { reset_program_folder(); }

    // A refused path fails the test through EXPECT_EQ, but out is still returned.
    std::string path_of(const char* name)
    {
        char out[FILE_NAME_SIZE];
        EXPECT_EQ(program_file_path(name, out), 1);
        return out;
    }
};

struct folder_case {
    const char* program;
    const char* file;
};

class ProgramFolderCases : public ProgramFolder, public ::testing::WithParamInterface<folder_case> {};

TEST_P(ProgramFolderCases, FilesLieBesideTheProgram)
{
    set_program_folder(GetParam().program);
    EXPECT_EQ(path_of("T5KCHIPS.BMP"), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ProgramFolderCases,
    ::testing::Values(folder_case{"/opt/kit/bin/praxotek", "/opt/kit/bin/T5KCHIPS.BMP"},
                      folder_case{"C:\\TOOLS\\PRAXOTEK.EXE", "C:\\TOOLS\\T5KCHIPS.BMP"},
                      folder_case{"./praxotek", "./T5KCHIPS.BMP"},
                      folder_case{"praxotek", "T5KCHIPS.BMP"},
                      folder_case{nullptr, "T5KCHIPS.BMP"}),
    [](const auto& info) {
        // Each case is named from its program path through case_name::spelled; the null case gets
        // a fixed name.
        return info.param.program ? case_name::spelled(info.param.program) : std::string("NoProgramName");
    });

// A folder of FILE_NAME_SIZE characters cannot be kept, so names stay bare.
TEST_F(ProgramFolder, AFolderTooLongForANameLeavesTheCurrentFolder)
{
    const std::string program = std::string(FILE_NAME_SIZE, 'd') + "/praxotek";
    set_program_folder(program.c_str());
    EXPECT_EQ(path_of("T5KCHIPS.BMP"), "T5KCHIPS.BMP");
}

// With FILE_NAME_SIZE - 7 characters of folder, the 12 characters of "T5KCHIPS.BMP" overflow, so
// the call returns 0 and empties out. "A" still fits.
TEST_F(ProgramFolder, APathThatDoesNotFitIsRefused)
{
    const std::string folder = std::string(FILE_NAME_SIZE - 8, 'd') + "/";
    set_program_folder((folder + "praxotek").c_str());
    char out[FILE_NAME_SIZE] = "old";
    EXPECT_EQ(program_file_path("T5KCHIPS.BMP", out), 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(program_file_path("A", out), 1);
    EXPECT_EQ(std::string(out), folder + "A");
}

} // namespace
