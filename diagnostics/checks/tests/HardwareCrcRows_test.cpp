// The hardware-CRC table's reference values on the simulated PC, and the rendering tests
// checked against them.
//
// The values of every entry but the first were taken once from the simulator's pipe CRC of
// the frames the tests draw with the hcrc option on: the cursor test's frame of each cursor
// mode (hardware cursor entries, indexes 0-2) and the blit test's frame (2D entries). The
// 3D entries have no drawing test: their frame is the mode's frame cleared to black, which
// is what the 3D state test leaves (its commands are stored, not drawn). The disabled test
// PrintTableRows draws them all again and prints the table's rows; run it on purpose with
// the test build's build/test/diagnostics/checks/diagchecks_tests:
//   diagchecks_tests --gtest_also_run_disabled_tests --gtest_filter='*PrintTableRows'
// The first entry keeps the hardware's reference values, which the simulator does not
// draw: the checks that meet it get them from the one-shot CRC force.

#include "RenderFixture.h"

#include "diagnostics/framework/ProgramFolder.h"
#include "diagnostics/platform/VideoBios.h"
#include "diagnostics/checks/HardwareCrc.h"
#include "diagnostics/checks/HardwareCrcTable.h"
#include "diagnostics/checks/HardwareCursor.h"
#include "diagnostics/checks/HcrcKey.h"
#include "diagnostics/checks/RenderBlt.h"
#include "host/dos/Memory.h"
#include "testsupport/CaseName.h"

#include <cinttypes>
#include <cstdio>
#include <algorithm>
#include <map>

namespace {

struct table_mode {
    std::uint32_t mode;
    std::uint32_t pitch;
    std::uint32_t height;
};
constexpr table_mode TABLE_MODES[] = {{0x111, 1280, 480}, {0x114, 1600, 600}, {0x117, 2048, 768}};
constexpr std::uint32_t TABLE_DEVICES[] = {1, 2, 4, 8};

constexpr std::uint32_t KIND_CURSOR = 0;
constexpr std::uint32_t KIND_2D = 1;
constexpr std::uint32_t KIND_3D = 2;

// The first entry: mode 0x111, hardware cursor index 0, on the CRT, with its given values.
constexpr std::uint32_t FIRST_KEY = 0x100011;
constexpr std::array<std::uint32_t, 4> FIRST_VALUES = {0x3C4728, 0x48481E, 0x341684, 0x45F95E};

class HardwareCrcRows : public RenderTest {
protected:
    // The blit test's bitmaps beside a program in the test's folder.
    void SetUp() override
    {
        RenderTest::SetUp();
        const std::filesystem::path bin = folder_ / "bin";
        std::filesystem::create_directories(bin);
        for (const char* name : {"T5KCHIPS.BMP", "T5KCHIPL.BMP"})
            std::filesystem::copy_file(std::filesystem::path(KIT_SOURCE_DIR) / "diagnostics/bitmaps" / name, bin / name);
        set_program_folder((bin / "praxotek").string().c_str());
    }

    void TearDown() override
    {
        reset_program_folder();
        RenderTest::TearDown();
    }

    // Builds the PC with `devices` active and the options of an unattended hcrc run of the
    // one mode `mode`.
    void start_for(std::uint32_t devices, std::uint32_t mode)
    {
        char settings[64];
        std::snprintf(settings, sizeof settings, "video.active_devices = 0x%04X\n", devices);
        start(settings);
        g_options.hcrc = 1;
        g_options.subjective = 0;
        g_options.delay = 0;
        g_options.halt_on_error = 0;
        for (std::uint32_t& dword : g_options.mode_bitmap)
            dword = 0;
        g_options.mode_bitmap[mode_bitmap_dword(mode)] |= mode_bitmap_bit(mode);
    }

    // The 3D entries' frame: the mode set and its frame cleared to black.
    void black_frame(const table_mode& m)
    {
        ASSERT_EQ(set_display_mode(static_cast<std::uint16_t>(m.mode)), 1);
        dos::fill_linear(g_cmmgr().ApertureBase(), 0, m.pitch * m.height);
    }

    // The rows the failed checks wrote to the log, by key: the entry's first word and the
    // four values read.
    std::map<std::uint32_t, std::array<std::uint32_t, 4>> logged_rows()
    {
        std::map<std::uint32_t, std::array<std::uint32_t, 4>> rows;
        std::istringstream lines(log_text());
        std::string line;
        while (std::getline(lines, line)) {
            std::uint32_t w[5];
            if (std::sscanf(line.c_str(), " 0x%" SCNx32 ", 0x%" SCNx32 ", 0x%" SCNx32 ", 0x%" SCNx32 ", 0x%" SCNx32 ",",
                            &w[0], &w[1], &w[2], &w[3], &w[4]) == 5)
                rows[w[0] & 0x00FFFFFF] = {w[1], w[2], w[3], w[4]};
        }
        return rows;
    }
};

TEST_F(HardwareCrcRows, DISABLED_PrintTableRows)
{
    // The checks fail against a table whose values are not the simulator's; the rows they
    // log carry the values read. The first entry is checked with the force off as well.
    std::map<std::uint32_t, std::array<std::uint32_t, 4>> found;
    for (const table_mode& m : TABLE_MODES)
        for (std::uint32_t devices : TABLE_DEVICES) {
            start_for(devices, m.mode);
            run_row(test_render_cursor, "render_cursor");
            for (const auto& [key, values] : logged_rows())
                found[key] = values;
            start_for(devices, m.mode);
            run_row(test_render_blt, "render_blt");
            for (const auto& [key, values] : logged_rows())
                found[key] = values;
            start_for(devices, m.mode);
            open_log();
            black_frame(m);
            hcrc_check(hcrc_key(m.mode, KIND_3D, 0));
            for (const auto& [key, values] : logged_rows())
                found[key] = values;
        }
    const auto table = hcrc_table();
    for (std::size_t at = HCRC_HEADER_WORDS; at + HCRC_ENTRY_WORDS <= table.size(); at += HCRC_ENTRY_WORDS) {
        const std::uint32_t key = table[at] & 0x00FFFFFF;
        std::array<std::uint32_t, 4> values{table[at + 1], table[at + 2], table[at + 3], table[at + 4]};
        if (found.count(key) && at != HCRC_HEADER_WORDS)
            values = found[key];
        static const char* const kinds[] = {"HWC", "2D", "3D"};
        static const char* const devices[] = {"", "CRT", "TV", "", "EFP", "", "", "", "LFP"};
        std::printf("    0x%08X, 0x%06X, 0x%06X, 0x%06X, 0x%06X,   // %s %u %s 0x%X\n", table[at], values[0], values[1],
                    values[2], values[3], kinds[((key >> 8) & 0xFF) % 3], (key >> 16) & 0xF, devices[(key >> 20) % 9],
                    (key & 0xFF) | 0x100);
    }
}

struct run_case {
    std::uint32_t devices;
    std::uint32_t mode;
};

class HardwareCrcRuns : public HardwareCrcRows, public ::testing::WithParamInterface<run_case> {};

TEST_P(HardwareCrcRuns, CursorBlitAnd3dFramesMatchTheirEntries)
{
    const run_case& c = GetParam();
    const table_mode& m = *std::find_if(std::begin(TABLE_MODES), std::end(TABLE_MODES),
                                        [&](const table_mode& t) { return t.mode == c.mode; });
    char line[96];

    start_for(c.devices, c.mode);
    if (hcrc_key(c.mode, KIND_CURSOR, 0) == FIRST_KEY)
        gfx().force_next_crc(0, FIRST_VALUES);   // the first entry's given values
    EXPECT_EQ(run_row(test_render_cursor, "render_cursor"), 0u) << log_text();
    std::string log = log_text();
    for (const CursorMode& cursor : CURSOR_MODES) {
        std::snprintf(line, sizeof line, "Hardware CRC test for %smode 0x%X passed\n", cursor.name, c.mode);
        EXPECT_TRUE(contains(log, line)) << line << log;
    }

    start_for(c.devices, c.mode);
    EXPECT_EQ(run_row(test_render_blt, "render_blt"), 0u) << log_text();
    std::snprintf(line, sizeof line, "Hardware CRC test for mode 0x%X passed\n", c.mode);
    EXPECT_TRUE(contains(log_text(), line)) << log_text();

    start_for(c.devices, c.mode);
    black_frame(m);
    EXPECT_EQ(hcrc_check(hcrc_key(c.mode, KIND_3D, 0)), HCRC_PASSED);
}

INSTANTIATE_TEST_SUITE_P(Table, HardwareCrcRuns,
                         ::testing::Values(run_case{1, 0x111},     // the CRT, with the first entry
                                           run_case{8, 0x117}),    // the flat panel at 1024 x 768
                         [](const auto& info) {
                             return "Mode0x" + case_name::hex(info.param.mode, 3) + "OnDevices0x" +
                                    case_name::hex(info.param.devices);
                         });

} // namespace
