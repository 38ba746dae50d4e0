/*
 * Checks how MBI modules are built from a video BIOS image, and the command that writes one beside
 * the image. MakeFile makes a 0x400-byte image in which only the table length varies.
 * BuildMbiModule, MbiModuleName and RefuseMbiModuleName are checked against golden bytes, names
 * and refusal texts. The MbiCommand fixture then runs CreateMbiModule in a fresh folder per test,
 * with message boxes captured by ScopedMessageBoxAnswerer. It checks the box text and which files
 * exist or keep their bytes afterwards.
 */
#include "imageeditor/image/MbiModule.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "BinaryDataTestSupport.h"
#include "base/ByteOrder.h"
#include "host/win/MessageBox.h"
#include "testsupport/FileBytes.h"

namespace {

// The filler i*13+5 is non-zero and repeats only every 256 bytes, so a copy from a wrong offset
// changes the compared bytes. The header then points at a "$VBT" table at 0x40, whose 16-bit
// little-endian length sits at 0x58, 0x18 bytes into the table.
std::vector<std::uint8_t> MakeFile(std::uint32_t tableLength)
{
    std::vector<std::uint8_t> b(0x400);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = std::uint8_t(i * 13 + 5);
    b[0] = 0x55;
    b[1] = 0xAA;
    // Bytes 0x1A and 0x1B form the little-endian table offset 0x0040; the bad-file test changes
    // each byte separately.
    b[0x1A] = 0x40;
    b[0x1B] = 0;
    std::memcpy(&b[0x40], "$VBT", 4);
    WriteLe16(b, 0x58, std::uint16_t(tableLength));
    return b;
}

TEST(MbiModule, GoldenBytes)
{
    struct Case {
        std::uint32_t length;
        std::uint8_t paragraphs;
        std::size_t moduleSize;
        std::uint8_t checksum;
    };
    // A module is a 32-byte header, then paragraphs × 16 bytes from the table, then one checksum
    // byte. In each case the paragraph count is length / 16 rounded down, plus one. For example,
    // 0x1E8 = 488 gives 30 + 1 = 0x1F paragraphs, so 496 bytes, and 32 + 496 + 1 = 529.
    const Case cases[] = {
        {0x1F0, 0x20, 545, 0x88},
        {0x1E8, 0x1F, 529, 0xF9},
        {0x100, 0x11, 305, 0x9F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::vector<std::uint8_t> file = MakeFile(c.length);
        const std::vector<std::uint8_t> module = BuildMbiModule(file, "vga.dat");
        ASSERT_EQ(module.size(), c.moduleSize);
        // Only the fifth byte, the paragraph count, changes from case to case; every other header
        // byte is the same in all three cases.
        const std::vector<std::uint8_t> header = {
            0xF0, 0xF6, 0x50, 0x97, c.paragraphs, 0x00, 0x03, 0xFF, 0x03, 0x02, 0, 0, 0, 0, 0, 0,
            0x56, 0x42, 0x54, 0,    0,            0,    0,    0,    0,    0,    0, 0, 0, 0, 0, 0};
        EXPECT_EQ(std::vector<std::uint8_t>(module.begin(), module.begin() + 32), header);
        // The body is copied straight from the file from offset 0x40, so the bytes past the
        // table's own length are the image's filler, not zeros.
        EXPECT_TRUE(std::equal(module.begin() + 32, module.end() - 1, file.begin() + 0x40));
        EXPECT_EQ(module.back(), c.checksum);
    }
}

TEST(MbiModule, NameCutsTheLastFourCharactersAndRefusesTheImageOrAnotherFolder)
{
    struct Case {
        const char* image;
        const char* module;
        bool refused;
    };
    // The name drops the last four characters, whatever they are, and appends ".mbi". So "a.bin2"
    // keeps "a." and gives "a..mbi", while "/roms/data/rom" loses "/rom" and lands beside its
    // folder, which is refused.
    const Case cases[] = {
        {"vga.dat", "vga.mbi", false},
        {"a.bin2", "a..mbi", false},
        {"/roms/v1.2/image", "/roms/v1.2/i.mbi", false},
        {"dir/x.rom", "dir/x.mbi", false},
        {"C:\\bios\\vga.rom", "C:\\bios\\vga.mbi", false},
        {"/roms/old.mbi", "/roms/old.mbi", true}, // its own image
        {"/roms/data/rom", "/roms/data.mbi", true}, // beside the folder
        {"/rom", ".mbi", true},
        {"data\\rom", "data.mbi", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        EXPECT_EQ(MbiModuleName(c.image), c.module);
        EXPECT_EQ(RefuseMbiModuleName(c.image, MbiModuleName(c.image)).empty(), !c.refused);
    }
    // A module whose path, or the temporary file beside it, passes the path limit is refused
    // by name, never cut.
    const std::string folder = "/" + std::string(200, 'r') + "/" + std::string(51, 's'); // 253 characters
    // Swapping ".rom" for ".mbi" keeps the length. So 251 folder characters plus "/x.rom" give
    // 257, the full 253-character folder gives 259, and 252 plus "/vga.rom" gives 260.
    const struct {
        std::string image;
        bool refused;
    } lengths[] = {
        {folder.substr(0, 251) + "/x.rom", false},  // 257: the module and its temporary fit
        {folder + "/x.rom", true},                  // 259: the module fits, its temporary not
        {folder.substr(0, 252) + "/vga.rom", true}, // 260: the module itself is too long
    };
    for (const auto& c : lengths) {
        const std::string refusal = RefuseMbiModuleName(c.image, MbiModuleName(c.image));
        EXPECT_EQ(!refusal.empty(), c.refused) << c.image.size() << ": " << refusal;
        if (c.refused) {
            // The refusal contains the module's name followed by ": ", so it names the module
            // rather than the image.
            EXPECT_NE(refusal.find(MbiModuleName(c.image) + ": "), std::string::npos) << refusal;
        }
    }
}

// Each malformed image raises Except_Base (kind "Base"). Its description ends with a newline and
// the name passed to BuildMbiModule, and a two-byte file fails the same way as a wrong signature.
TEST(MbiModule, BadFilesAreRefusedWithAClearMessage)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        const char* message;
    };
    std::vector<std::uint8_t> noRom = MakeFile(0x100);
    noRom[1] = 0xAB;
    std::vector<std::uint8_t> noTable = MakeFile(0x100);
    noTable[0x1A] = 0x41;
    std::vector<std::uint8_t> farTable = MakeFile(0x100);
    // Setting the offset's high byte to 0x40 moves the offset to 0x4040, far past the 0x400-byte
    // file.
    farTable[0x1B] = 0x40;
    // MakeFile(0x3C0) gives 60 + 1 = 61 paragraphs, 976 bytes, which starting at 0x40 end 16 bytes
    // past the file.
    const Case cases[] = {
        {"too short", {0x55, 0xAA}, "No option ROM header (55 AA) at the start of\nx.dat"},
        {"no 55 AA", noRom, "No option ROM header (55 AA) at the start of\nx.dat"},
        {"no table at the offset", noTable,
         "No video BIOS table (\"$VBT\") at the offset given in the header of\nx.dat"},
        {"offset past the end", farTable,
         "No video BIOS table (\"$VBT\") at the offset given in the header of\nx.dat"},
        {"table past the end", MakeFile(0x3C0), "The video BIOS table runs past the end of\nx.dat"},
    };
    for (const Case& c : cases) {
        Raised r = RaisedBy([&] { (void)BuildMbiModule(c.file, "x.dat"); });
        EXPECT_EQ(r.kind, "Base") << c.what;
        EXPECT_EQ(r.description, c.message) << c.what;
    }
    // 0x3AF gives 58 + 1 = 59 paragraphs, 0x3B0 bytes, which starting at 0x40 end exactly at the
    // file's 0x400th byte.
    EXPECT_EQ(BuildMbiModule(MakeFile(0x3AF), "x.dat").size(), 33u + 0x3B0) << "exactly fits";
}

class MbiCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder name joins the process id and the test name, so each test, and each
        // concurrent test process, gets its own folder; TearDown deletes it with everything in it.
        folder = std::filesystem::temp_directory_path() /
                 ("mbi_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Path(const char* name) const { return (folder / name).string(); }

    std::filesystem::path folder;
};

TEST_F(MbiCommand, WritesTheModuleBesideTheImageFromTheFileOnDisk)
{
    const std::vector<std::uint8_t> file = MakeFile(0x1F0);
    std::ofstream(Path("vga.dat"), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    ScopedMessageBoxAnswerer boxes;
    // With no inputs, settings not failed and no owner window, the only box is the success message
    // naming the module that was written.
    CreateMbiModule(Path("vga.dat"), {}, false, nullptr);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "MBI file saved as " + Path("vga.mbi"));
    EXPECT_EQ(boxes.Boxes()[0].caption, "Build MBI");
    std::ifstream written(Path("vga.mbi"), std::ios::binary);
    std::vector<std::uint8_t> module{std::istreambuf_iterator<char>(written), {}};
    EXPECT_EQ(module, BuildMbiModule(file, "vga.dat"));
}

TEST_F(MbiCommand, RefusedWhileTheSettingsFailed)
{
    ScopedMessageBoxAnswerer boxes;
    HWND mainWindow = reinterpret_cast<HWND>(0x1234);
    // The image does not exist, yet the box is the settings refusal, so the settings flag is
    // checked before the image is read; the owner window is passed through to the box.
    CreateMbiModule(Path("vga.dat"), {}, true, mainWindow);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].owner, mainWindow);
    EXPECT_EQ(boxes.Boxes()[0].text, "Please appply the correct settings.");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Please check settings files.");
    EXPECT_FALSE(std::filesystem::exists(Path("vga.mbi")));
}

TEST_F(MbiCommand, ANameThatWouldReplaceTheImageOrLeaveItsFolderIsRefused)
{
    std::filesystem::create_directories(Path("data"));
    const std::vector<std::uint8_t> file = MakeFile(0x1F0);
    // "old.mbi" would become its own module, and "data/rom" would become "data.mbi" beside its
    // folder. Each is refused with one ERROR box naming the image, and the image keeps its bytes.
    for (const std::string& image : {Path("old.mbi"), Path("data/rom")}) {
        SCOPED_TRACE(image);
        std::ofstream(image, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
        ScopedMessageBoxAnswerer boxes;
        CreateMbiModule(image, {}, false, nullptr);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].caption, "ERROR");
        EXPECT_NE(boxes.Boxes()[0].text.find(image), std::string::npos);
        std::ifstream in(image, std::ios::binary);
        EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}), file);
    }
    EXPECT_FALSE(std::filesystem::exists(Path("data.mbi")));
}

// A module name that is a link to a file the document reads, or one of its names, writes
// nothing: the file keeps its bytes and the link stays.
TEST_F(MbiCommand, AModuleThatIsOneOfTheDocumentsFilesIsRefused)
{
    const std::vector<std::uint8_t> file = MakeFile(0x1F0);
    std::ofstream(Path("vga.dat"), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    std::ofstream(Path("vga.zsf"), std::ios::binary) << "script";
    const InputFile inputs[] = {{"image", Path("vga.dat")}, {"script", Path("vga.zsf")}};
    for (const InputFile& input : inputs) {
        SCOPED_TRACE(input.role);
        // The link from the previous pass is removed first, because create_symlink fails when the
        // name already exists; remove does nothing when the name is absent.
        std::filesystem::remove(Path("vga.mbi"));
        // Writing through the link would overwrite the input, so the module name is compared with
        // every input passed to CreateMbiModule.
        std::filesystem::create_symlink(input.path, Path("vga.mbi"));
        const std::string before = testsupport::ReadFile(input.path);
        ScopedMessageBoxAnswerer boxes;
        CreateMbiModule(Path("vga.dat"), inputs, false, nullptr);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "Could not write\n" + Path("vga.mbi") + ": the same file as the " +
                                             input.role + " " + input.path);
        EXPECT_EQ(boxes.Boxes()[0].caption, "ERROR");
        EXPECT_EQ(testsupport::ReadFile(input.path), before);
        EXPECT_TRUE(std::filesystem::is_symlink(Path("vga.mbi")));
    }
}

TEST_F(MbiCommand, MissingOrBadImageFileIsReported)
{
    ScopedMessageBoxAnswerer boxes;
    CreateMbiModule(Path("absent.dat"), {}, false, nullptr);
    std::ofstream(Path("bad.dat"), std::ios::binary) << "not an image";
    // Each call shows exactly one box. The bad image's message carries the full path given to
    // CreateMbiModule, and no module file is created.
    CreateMbiModule(Path("bad.dat"), {}, false, nullptr);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Could not open\n" + Path("absent.dat"));
    EXPECT_EQ(boxes.Boxes()[0].caption, "ERROR");
    EXPECT_EQ(boxes.Boxes()[1].text, "No option ROM header (55 AA) at the start of\n" + Path("bad.dat"));
    EXPECT_FALSE(std::filesystem::exists(Path("bad.mbi")));
}

} // namespace
