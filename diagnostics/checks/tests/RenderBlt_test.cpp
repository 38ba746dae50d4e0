#include "RenderFixture.h"

#include "diagnostics/device/FrameCrc.h"
#include "diagnostics/framework/ProgramFolder.h"
#include "diagnostics/platform/VbeServices.h"
#include "diagnostics/checks/BlitCommands.h"
#include "diagnostics/checks/BlitScreen.h"
#include "diagnostics/checks/RenderBlt.h"
#include "host/dos/Memory.h"
#include "host/sim/tests/GraphicsRecorder.h"

#include <unistd.h>

#include <cstdio>
#include <memory>

namespace {

constexpr std::uint32_t DEFAULT_16_BIT_MODES = 3;   // 0x111, 0x114 and 0x117

class RenderBlt : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        program_folder_ = folder_ / "bin";
        std::filesystem::create_directories(program_folder_);
        set_program_folder((program_folder_.string() + "/praxotek").c_str());
        install_bitmap(SMALL_CHIP_BITMAP);
        install_bitmap(LARGE_CHIP_BITMAP);
        // The program makes sure the CRC file exists before the tests run; runs that do not
        // look at the software CRC record theirs.
        std::fclose(std::fopen(g_file_names.crc, "w"));
        g_options.crc_file_mode = CRC_FILE_CREATE;
    }

    void TearDown() override
    {
        events_.reset();
        reset_program_folder();
        RenderTest::TearDown();
    }

    void install_bitmap(const char* name)
    {
        std::filesystem::copy_file(std::filesystem::path(KIT_SOURCE_DIR) / "diagnostics/bitmaps" / name,
                                   program_folder_ / name, std::filesystem::copy_options::overwrite_existing);
    }

    static void select_only(std::uint32_t mode)
    {
        for (std::uint32_t& dword : g_options.mode_bitmap)
            dword = 0;
        g_options.mode_bitmap[mode_bitmap_dword(mode)] |= mode_bitmap_bit(mode);
    }

    // A run of the handler on a fresh machine, whose graphics device's events events()
    // records; the number of failed subsections.
    std::uint32_t run_blt(const std::string& settings = "")
    {
        reset_test_run_state();
        events_.reset();
        start(settings);
        events_ = std::make_unique<sim::graphics_recorder>(gfx());
        reset_vbe_controller_cache();   // the mode list of this machine
        return run_row(test_render_blt, "render_blt");
    }

    const sim::graphics_recorder& events() const { return *events_; }

    std::string crc_file_text()
    {
        std::ifstream in(g_file_names.crc, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    std::uint16_t frame_pixel(std::uint32_t x, std::uint32_t y, std::uint32_t pitch)
    {
        return dos::peek16(g_cmmgr().ApertureBase() + y * pitch + 2 * x);
    }

    std::filesystem::path program_folder_;
    std::unique_ptr<sim::graphics_recorder> events_;
};

TEST_F(RenderBlt, EveryCellOfEverySixteenBitModeIsDrawnAndTheCrcFileRecordsThem)
{
    g_options.crc_file_mode = CRC_FILE_CREATE;
    EXPECT_EQ(run_blt(), 0u);
    EXPECT_EQ(events().blits(), 256u * DEFAULT_16_BIT_MODES);
    EXPECT_TRUE(events().refusals().empty());
    const std::string log = log_text();
    for (const char* line : {"Non-subjective test for mode 0x111 passed", "Software CRC test for mode 0x111 passed",
                             "Software CRC test for mode 0x114 passed", "Software CRC test for mode 0x117 passed"})
        EXPECT_TRUE(contains(log, line)) << line << "\n" << log;
    const std::string records = crc_file_text();
    EXPECT_EQ(count(records, "\n"), DEFAULT_16_BIT_MODES) << records;
    for (const char* mode : {"00000000 0111 ", "00000000 0114 ", "00000000 0117 "})
        EXPECT_TRUE(contains(records, mode)) << records;

    // A second run reads the file and finds the same frames.
    g_options.crc_file_mode = CRC_FILE_READ;
    EXPECT_EQ(run_blt(), 0u);
    EXPECT_EQ(crc_file_text(), records);
    EXPECT_EQ(count(log_text(), "Software CRC test for mode 0x"), DEFAULT_16_BIT_MODES);
    EXPECT_FALSE(contains(log_text(), "failed"));
}

TEST_F(RenderBlt, ADifferentFrameFailsTheCrcAgainstTheFile)
{
    select_only(0x111);
    g_options.crc_file_mode = CRC_FILE_CREATE;
    ASSERT_EQ(run_blt(), 0u);
    // Without the pattern blits the frame differs from the recorded one.
    g_options.crc_file_mode = CRC_FILE_READ;
    g_options.blit_mask = 0x0D;
    EXPECT_EQ(run_blt(), 1u);
    const std::string log = log_text();
    EXPECT_TRUE(contains(log, "Software CRC test for mode 0x111 failed")) << log;
    EXPECT_TRUE(contains(log, "Recreate CRC with '-o crc_file create' option.")) << log;
}

TEST_F(RenderBlt, TheFrameShowsTheBitmapUprightInTheSourceCopyCell)
{
    select_only(0x111);
    EXPECT_EQ(run_blt(), 0u);
    // Compare the 0xCC cell with the picture the bitmap left off-screen (rows 640 bytes apart).
    const std::uint32_t pitch = 1280, bitmap = g_cmmgr().ApertureBase() + BLIT_BITMAP_OFFSET;
    const std::uint32_t cell_x = (0xCC % 16) * 40, cell_y = (0xCC / 16) * 30;
    for (std::uint32_t y = 0; y < 30; ++y)
        for (std::uint32_t x = 0; x < 40; ++x)
            ASSERT_EQ(frame_pixel(cell_x + x, cell_y + y, pitch), dos::peek16(bitmap + y * 640 + 2 * x))
                << x << "," << y;
    // The stripes lie behind the cells: the destination-only cell (0xAA) keeps them, light
    // and dark by turns every half cell (20 pixels), light first at the frame's left edge.
    const std::uint32_t kept_x = (0xAA % 16) * 40, kept_y = (0xAA / 16) * 30;
    for (std::uint32_t y = 0; y < 30; ++y)
        for (std::uint32_t x = 0; x < 40; ++x)
            ASSERT_EQ(frame_pixel(kept_x + x, kept_y + y, pitch),
                      (kept_x + x) / 20 % 2 == 0 ? STRIPE_LIGHT : STRIPE_DARK)
                << x << "," << y;
}

TEST_F(RenderBlt, BlitMaskZeroDrawsNoCellButStillChecksTheCrc)
{
    g_options.blit_mask = 0;
    g_options.crc_file_mode = CRC_FILE_CREATE;
    EXPECT_EQ(run_blt(), 0u);
    EXPECT_EQ(events().blits(), 0u);
    EXPECT_EQ(count(crc_file_text(), "\n"), DEFAULT_16_BIT_MODES);
}

TEST_F(RenderBlt, OneCellsDwordsReachTheRingInOrder)
{
    select_only(0x111);
    g_options.blit_mask = 0x8;   // source copy only
    g_options.gpce = GPCE_BIN;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    const std::uint32_t failed = run_blt();
    g_options.gpce = GPCE_OFF;   // no capture of the rings that follow the run
    std::filesystem::current_path(previous);
    EXPECT_EQ(failed, 0u);

    // The ring objects' capture files in the order they were opened.
    std::vector<std::uint32_t> dwords;
    for (int n = 0; n < 10; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "cmd_%04d.bin", n);
        std::ifstream in(folder_ / name, std::ios::binary);
        for (std::uint32_t dword; in.read(reinterpret_cast<char*>(&dword), 4);)
            dwords.push_back(dword);
    }
    ASSERT_FALSE(dwords.empty());

    BlitGrid grid;
    grid.pitch = 1280;
    grid.x_resolution = 640;
    grid.y_resolution = 480;
    grid.bytes_per_pixel = 2;
    const std::uint32_t source = 0xB00000, cell = grid.cell_offset(0xCC);
    const std::vector<std::uint32_t> expected = {0x54C00006, 0x01CCFB00, 0, 0x001E0028, cell, 0, 0xFD80, source, 0};
    EXPECT_NE(std::search(dwords.begin(), dwords.end(), expected.begin(), expected.end()), dwords.end());
    // Twelve operations read the source alone; no other blit form was sent.
    EXPECT_EQ(std::count(dwords.begin(), dwords.end(), 0x54C00006u), 12);
    for (std::uint32_t header : {0x55400007u, 0x54400004u, 0x54000004u})
        EXPECT_EQ(std::count(dwords.begin(), dwords.end(), header), 0) << std::hex << header;
    // The display buffer information with the pitch in units of 8 bytes.
    const std::vector<std::uint32_t> buffer_info = {0x0A000001, (1280 / 8) << 3, 0, 0};
    EXPECT_NE(std::search(dwords.begin(), dwords.end(), buffer_info.begin(), buffer_info.end()), dwords.end());
    EXPECT_EQ(events().blits(), 12u);
}

TEST_F(RenderBlt, TheSmallBitmapServes640x480AndTheLargeOneWiderModes)
{
    std::filesystem::remove(program_folder_ / LARGE_CHIP_BITMAP);
    select_only(0x111);
    EXPECT_EQ(run_blt(), 0u);
    select_only(0x114);
    EXPECT_EQ(run_blt(), 1u);
    const std::string log = log_text();
    EXPECT_TRUE(contains(log, "Load of BMP image from file")) << log;
    EXPECT_EQ(events().blits(), 0u);
}

TEST_F(RenderBlt, AMissingBitmapFailsTheLoadPointAndEndsTheMode)
{
    std::filesystem::remove(program_folder_ / SMALL_CHIP_BITMAP);
    std::filesystem::remove(program_folder_ / LARGE_CHIP_BITMAP);
    EXPECT_EQ(run_blt(), 1u);
    const std::string log = log_text();
    EXPECT_TRUE(contains(log, "Load of BMP image from file")) << log;
    EXPECT_TRUE(contains(log, "Video mode 0x111")) << log;
    // The failing load point ends the mode's steps and is reported once more: point 3 after
    // the flush's execution and the load.
    EXPECT_TRUE(contains(log, "3 - Load of BMP image from file")) << log;
    // halt_on_error is on: the first mode's failure stops the loop.
    EXPECT_FALSE(contains(log, "mode 0x114"));
    EXPECT_EQ(events().blits(), 0u);
}

TEST_F(RenderBlt, OnlySelectedSixteenBitColourModesFrom640x400TakePart)
{
    g_options.halt_on_error = 0;
    g_options.mode_bitmap[mode_bitmap_dword(RENDER_MODE_LEFT_OUT)] &= ~mode_bitmap_bit(RENDER_MODE_LEFT_OUT);
    run_blt(RENDER_MODE_EDGES);
    // Each mode that takes part is set, then the display mode found at the start.
    EXPECT_EQ(modes_set(), (std::vector<std::uint16_t>{0x120, 0x128, 0x3}));
}

TEST_F(RenderBlt, NoSixteenBitModeSelectedFailsTheSubtest)
{
    select_only(0x112);
    EXPECT_EQ(run_blt(), 1u);
    const std::string log = log_text();
    EXPECT_TRUE(contains(log, "Verify 16bit video mode support")) << log;
    EXPECT_TRUE(contains(log, "No 16bit modes - Check cache and '-o mode x' option")) << log;
}

TEST_F(RenderBlt, AnswerNoFailsTheAcceptancePoint)
{
    select_only(0x111);
    g_options.subjective = 1;
    EXPECT_EQ(run_blt("keyboard.keys = N\n"), 1u);
    const std::string log = log_text();
    EXPECT_TRUE(contains(log, "Subjective test for mode 0x111 failed")) << log;
    EXPECT_TRUE(contains(log, "User acceptance of displayed video image")) << log;
}

TEST_F(RenderBlt, HardwareCrcThatDiffersFromTheTableFailsTheCrcPoint)
{
    select_only(0x111);
    g_options.hcrc = 1;
    start();
    reset_vbe_controller_cache();
    gfx().force_crc(0, std::array<std::uint32_t, 4>{1, 2, 3, 4});
    EXPECT_EQ(run_row(test_render_blt, "render_blt"), 1u);
    const std::string log = log_text();
    EXPECT_TRUE(contains(log, "Non-subjective test for mode 0x111 passed")) << log;
    EXPECT_TRUE(contains(log, "Hardware CRC test for mode 0x111 failed")) << log;
    EXPECT_TRUE(contains(log, "hCRC check of display image")) << log;
    EXPECT_FALSE(contains(log, "Software CRC test"));
}

TEST_F(RenderBlt, HardwareCrcOfAModeWithoutATableEntryIsNotSupported)
{
    g_options.hcrc = 1;
    EXPECT_EQ(run_blt("video.modes = 11A:1280x1024x16:9B\n"), 1u);
    const std::string log = log_text();
    EXPECT_TRUE(contains(log, "Hardware CRC test for mode 0x11A failed")) << log;
    EXPECT_TRUE(contains(log, "hCRC not supported for video mode 0x11A")) << log;
    EXPECT_EQ(events().blits(), 256u);
}

TEST_F(RenderBlt, TheFrameClearStaysInsideTheMappedMemory)
{
    select_only(0x111);
    start();
    reset_vbe_controller_cache();
    // A manager that mapped only 11.5 MB: the clear must not reach the last half megabyte.
    g_cmmgr().gttEntries = (0xC00000 - 0x80000) / 4096;
    const std::uint32_t beyond = g_cmmgr().ApertureBase() + 0xC00000 - 0x1000;
    dos::poke32(beyond, 0xA5A5A5A5);
    run_row(test_render_blt, "render_blt");
    EXPECT_EQ(dos::peek32(beyond), 0xA5A5A5A5u);
}

} // namespace
