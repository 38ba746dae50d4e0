// A person at the simulated PC: the frame written as a PNG while the program waits on the
// keyboard, and keys from the terminal once the key script is used up.

#include "host/sim/DefaultMachine.h"
#include "host/sim/FramePng.h"
#include "host/sim/GraphicsDevice.h"
#include "host/sim/GraphicsInstall.h"

#include "host/dos/Dos.h"
#include "host/dos/TerminalKeyboard.h"
#include "testsupport/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include <unistd.h>
#include <zlib.h>

namespace {

uint32_t be32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// A PNG read back the way a viewer reads it: the signature, every chunk's CRC, the header
// and the inflated rows of an 8-bit RGB picture without filters.
struct decoded_png {
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

bool decode_png(const std::vector<uint8_t>& png, decoded_png& out)
{
    out = decoded_png{};
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || !std::equal(std::begin(signature), std::end(signature), png.begin()))
        return false;
    std::vector<uint8_t> packed;
    bool ended = false;
    for (size_t at = 8; at < png.size() && !ended;) {
        if (at + 12 > png.size())
            return false;
        const uint32_t length = be32(png, at);
        if (at + 12 + length > png.size())
            return false;
        const std::string type(png.begin() + long(at) + 4, png.begin() + long(at) + 8);
        const uint8_t* data = png.data() + at + 8;
        if (crc32(crc32(0, Z_NULL, 0), png.data() + at + 4, length + 4) != be32(png, at + 8 + length))
            return false;
        if (type == "IHDR") {
            const std::vector<uint8_t> h(data, data + length);
            out.width = be32(h, 0);
            out.height = be32(h, 4);
            if (length != 13 || h[8] != 8 || h[9] != 2 || h[10] != 0 || h[11] != 0 || h[12] != 0)
                return false;
        } else if (type == "IDAT") {
            packed.insert(packed.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    const size_t row = 1 + size_t(out.width) * 3;
    std::vector<uint8_t> raw(row * out.height);
    uLongf raw_size = uLongf(raw.size());
    if (!ended || uncompress(raw.data(), &raw_size, packed.data(), uLong(packed.size())) != Z_OK ||
        raw_size != raw.size())
        return false;
    for (uint32_t y = 0; y < out.height; ++y) {
        if (raw[y * row] != 0)
            return false;
        for (uint32_t x = 0; x < out.width; ++x) {
            const uint8_t* p = &raw[y * row + 1 + x * 3];
            out.pixels.push_back(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    }
    return true;
}

std::vector<uint8_t> read_file(const std::filesystem::path& path)
{
    const std::string bytes = testsupport::ReadFile(path);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

TEST(FramePng, RowsOfRgbInflateBackWithValidChunks)
{
    const std::vector<uint32_t> pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000};
    decoded_png png;
    ASSERT_TRUE(decode_png(sim::encode_png(3, 2, pixels), png));
    EXPECT_EQ(png.width, 3u);
    EXPECT_EQ(png.height, 2u);
    EXPECT_EQ(png.pixels, pixels);
    EXPECT_TRUE(sim::encode_png(4, 2, pixels).empty()) << "the size does not match the pixels";
    EXPECT_TRUE(sim::encode_png(0, 0, {}).empty());
}

// Each test in its own folder, made the current one (the pictures go there).
class FramePictures : public ::testing::Test {
protected:
    FramePictures() : previous_(std::filesystem::current_path())
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::path(::testing::TempDir()) / (std::string("frames_") + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
    }
    ~FramePictures() override
    {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

    std::unique_ptr<sim::machine> machine(const std::string& text)
    {
        std::string error;
        auto settings = sim::config::parse(text, error);
        auto m = settings ? sim::build_machine(*settings, error) : nullptr;
        EXPECT_NE(m, nullptr) << error;
        return m;
    }
    // Mode 0x113 (640 x 480, 32 bits a pixel) with one red pixel at (x, 0).
    static void show_red_pixel(sim::machine& m, uint32_t x)
    {
        dos::rm_registers r;
        r.set_ax(0x4F02);
        r.set_bx(0x4113);
        ASSERT_TRUE(m.services().call(0x10, r));
        ASSERT_EQ(r.ax(), 0x004F);
        sim::graphics_of(m)->write_aperture32(4 * x, 0xFF0000);
    }
    // The program waits on a key: it reads one, the clock having moved since its last call
    // (as a help page's "Press any key" does).
    static void wait_on_keyboard(sim::machine& m)
    {
        m.clock().advance_by(1000);
        m.read_key();
    }
    // The program asks the keyboard twice with the clock standing still: it waits on a key
    // in a loop of status checks.
    static void poll_while_waiting(sim::machine& m)
    {
        m.clock().advance_by(1000);
        m.key_available();
        m.key_available();
    }
    bool exists(const char* name) const { return std::filesystem::exists(folder_ / name); }

    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

TEST_F(FramePictures, WrittenWhenTheProgramWaitsOnAChangedFrame)
{
    auto m = machine("screen.frames = yes\n");
    ASSERT_NE(m, nullptr);
    wait_on_keyboard(*m);
    EXPECT_FALSE(exists("FRAME001.PNG")) << "a text mode scans out no frame";

    show_red_pixel(*m, 5);
    for (int i = 0; i < 5; ++i) {
        m->clock().advance_by(10);   // a test polling for a break: the clock moves between calls
        m->key_available();
    }
    EXPECT_FALSE(exists("FRAME001.PNG")) << "no wait, no picture";

    wait_on_keyboard(*m);
    decoded_png png;
    ASSERT_TRUE(decode_png(read_file(folder_ / "FRAME001.PNG"), png));
    EXPECT_EQ(png.width, 640u);
    EXPECT_EQ(png.height, 480u);
    EXPECT_EQ(png.pixels[5], 0xFF0000u);
    EXPECT_EQ(png.pixels[4], 0u);

    wait_on_keyboard(*m);
    EXPECT_FALSE(exists("FRAME002.PNG")) << "the same frame is not written again";
    sim::graphics_of(*m)->write_aperture32(4 * 7, 0x00FF00);
    wait_on_keyboard(*m);
    ASSERT_TRUE(decode_png(read_file(folder_ / "FRAME002.PNG"), png));
    EXPECT_EQ(png.pixels[7], 0x00FF00u);
    EXPECT_FALSE(exists("FRAME002.PNG.part"));
}

TEST_F(FramePictures, ALoopOfStatusChecksWaitsAtItsSecondCheck)
{
    auto m = machine("screen.frames = yes\n");
    ASSERT_NE(m, nullptr);
    show_red_pixel(*m, 3);
    m->clock().advance_by(1000);
    m->key_available();
    EXPECT_FALSE(exists("FRAME001.PNG")) << "one status check is no wait";
    m->key_available();
    EXPECT_TRUE(exists("FRAME001.PNG"));
}

// A picture replaces only a regular file: a name that is a device or a FIFO (also through a
// link) is not written, and a link left at the temporary name is never written through.
TEST_F(FramePictures, OnlyARegularFileIsReplaced)
{
    auto m = machine("screen.frames = yes\n");
    ASSERT_NE(m, nullptr);
    std::filesystem::create_symlink("/dev/full", "FRAME001.PNG");
    show_red_pixel(*m, 4);
    wait_on_keyboard(*m);
    EXPECT_TRUE(std::filesystem::is_symlink("FRAME001.PNG")) << "left as it was";
    EXPECT_FALSE(exists("FRAME001.PNG.part"));

    std::filesystem::remove("FRAME001.PNG");
    testsupport::WriteFile(folder_ / "elsewhere", "kept");
    std::filesystem::create_symlink("elsewhere", "FRAME001.PNG.part");
    sim::graphics_of(*m)->write_aperture32(4 * 5, 0x0000FF);
    wait_on_keyboard(*m);
    decoded_png png;
    ASSERT_TRUE(decode_png(read_file(folder_ / "FRAME001.PNG"), png));
    EXPECT_EQ(png.pixels[5], 0x0000FFu);
    EXPECT_EQ(testsupport::ReadFile(folder_ / "elsewhere"), "kept");
    EXPECT_FALSE(exists("FRAME001.PNG.part"));
}

TEST_F(FramePictures, NoneWithoutAPersonOrWhenTurnedOff)
{
    for (const char* settings : {"", "screen.frames = no\n"}) {
        auto m = machine(settings);
        ASSERT_NE(m, nullptr);
        show_red_pixel(*m, 1);
        wait_on_keyboard(*m);
        EXPECT_FALSE(exists("FRAME001.PNG")) << settings;
    }
}

TEST_F(FramePictures, APersonsKeysFollowTheScriptAndTheirFramesAreWritten)
{
    auto m = machine("keyboard.keys = a\n");
    ASSERT_NE(m, nullptr);
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    m->keys().read_terminal(std::make_unique<dos::terminal_keyboard>(pipe_ends[0]));
    EXPECT_EQ(m->read_key(), 'a') << "the script first";
    EXPECT_FALSE(m->key_available()) << "then the person, who has not typed yet";
    ASSERT_EQ(write(pipe_ends[1], "n", 1), 1);
    EXPECT_TRUE(m->key_available());
    EXPECT_EQ(m->read_key(), 'n');

    show_red_pixel(*m, 2);
    poll_while_waiting(*m);
    EXPECT_TRUE(exists("FRAME001.PNG")) << "pictures are on by default while a person types";

    close(pipe_ends[1]);
    EXPECT_EQ(m->read_key(), dos::terminal_keyboard::end_of_input_key) << "the input ended";
    m.reset();
    close(pipe_ends[0]);
}

}  // namespace
