#include "imageeditor/image/OutputOverInput.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testsupport/FileBytes.h"
#include "testsupport/TemporaryFolder.h"

namespace {

// The refusal names the output and the first input that is the same file, under whichever
// spelling each was given; an input without a path stands for none.
TEST(OutputOverInput, NamesTheOutputAndTheFirstInputThatIsTheSameFile)
{
    testsupport::CurrentTemporaryFolder folder("output_over_input");
    testsupport::WriteFile("vga.dat", "image");
    testsupport::WriteFile("vga.zsf", "script");
    std::filesystem::create_symlink("vga.zsf", "alias.zsf");
    const std::string script = (folder.Path() / "vga.zsf").string();
    const InputFile inputs[] = {{"link file", ""}, {"image", "vga.dat"}, {"script", script}, {"copy", "alias.zsf"}};
    struct Case {
        const char* output;
        std::string refusal;
    } cases[] = {
        {"vga.dat", "vga.dat: the same file as the image vga.dat"},
        {"./vga.zsf", "./vga.zsf: the same file as the script " + script},
        {"alias.zsf", "alias.zsf: the same file as the script " + script},
        {"other.dat", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        EXPECT_EQ(RefuseOutputOverInput(c.output, inputs), c.refusal);
    }
}

} // namespace
