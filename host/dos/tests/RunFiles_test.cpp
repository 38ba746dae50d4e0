// The one check of an output against the run's files: the same file whatever the spelling
// or link, never a stream, never a file that is not there.

#include "host/dos/RunFiles.h"
#include "testsupport/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(RunFiles, AnOutputReplacesTheRunFileItNamesInAnySpelling)
{
    const auto folder = std::filesystem::path(::testing::TempDir()) / "hostdos_run_files";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "sub");
    const std::string config = (folder / "pc.sim").string();
    const std::string rom = (folder / "video.rom").string();
    testsupport::WriteFile(config, "video.mode = 3\n");
    testsupport::WriteFile(rom, "rom");
    std::filesystem::create_symlink(config, folder / "pc.link");
    testsupport::WriteFile(folder / "other.log", "");
    const std::vector<dos::run_file> files = {{"PRAXOTEK_SIM", config}, {"rom.image", rom}, {"the log file", "/dev/null"}};

    const struct {
        std::string output;
        const char* replaced;  // null: none
    } cases[] = {
        {config, "PRAXOTEK_SIM"},
        {(folder / "sub" / ".." / "pc.sim").string(), "PRAXOTEK_SIM"},
        {(folder / "pc.link").string(), "PRAXOTEK_SIM"},
        {rom, "rom.image"},
        {(folder / "other.log").string(), nullptr},
        {(folder / "missing.log").string(), nullptr},
        {"/dev/null", nullptr},  // a stream is written through, never replaced
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const dos::run_file* replaced = dos::file_replaced_by(c.output, files);
        if (c.replaced == nullptr) {
            EXPECT_EQ(replaced, nullptr);
        } else {
            ASSERT_NE(replaced, nullptr);
            EXPECT_EQ(replaced->what, c.replaced);
        }
    }
    EXPECT_EQ(dos::describe_replaced_file("x.log", files[1]), "x.log: the same file as rom.image (" + rom + ")");
    std::filesystem::remove_all(folder);
}

} // namespace
