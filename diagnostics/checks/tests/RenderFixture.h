#pragma once
// A fixture for the rendering, VESA and ring tests: a simulated PC built from a
// configuration text, the chipset manager initialised on it, fresh options and run state,
// the program's files (log, CRC file) in a temporary folder, and a test table of the
// fixture's own whose rows run through the framework like the program's table.

#include "SimulatedPcFixture.h"
#include "diagnostics/platform/VbeServices.h"
#include "host/sim/GraphicsInstall.h"
#include "host/sim/VideoModes.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Modes at the edges of what the rendering tests take: selected, colour graphics (attributes
// 0x11 both set) and at least 640 x 400; the blit test takes 16 bits per pixel, the cursor
// test 15 or 16. Mode 0x129 qualifies but is left out of the selection.
inline constexpr const char RENDER_MODE_EDGES[] =
    "video.modes = 120:640x400x16:11,121:640x399x16:9B,122:639x480x16:9B,123:800x600x16:01,"
    "124:800x600x16:10,125:800x600x15:9B,126:800x600x8:9B,127:800x600x32:9B,128:800x600x16:9B,"
    "129:800x600x16:9B\n";
inline constexpr std::uint16_t RENDER_MODE_LEFT_OUT = 0x129;

class RenderTest : public SimulatedPcTest {
protected:
    void SetUp() override
    {
        SimulatedPcTest::SetUp();
        reset_file_names();
        set_file_name(g_file_names.log, (folder_ / "PRAXOTEK.LOG").string().c_str());
        set_file_name(g_file_names.crc, (folder_ / "PRAXOTEK.CRC").string().c_str());
        set_file_name(g_file_names.metrics, (folder_ / "METRICS.LOG").string().c_str());
    }

    void TearDown() override
    {
        close_log_file();
        SimulatedPcTest::TearDown();
        reset_file_names();
    }

    // Builds the machine (the supported platform changed by `settings`) and initialises
    // the chipset manager on it. The video BIOS's controller block is asked afresh, so that
    // no mode list of an earlier machine is used.
    sim::machine& start(const std::string& settings = "")
    {
        start_machine(settings);
        reset_vbe_controller_cache();
        reset_global_cmmgr();
        EXPECT_EQ(g_cmmgr().Init(gfxBus, gfxDevice), 1);
        return *pc_;
    }

    sim::graphics_device& gfx() { return *sim::graphics_of(*pc_); }

    // Runs one row of a table of the fixture's own as the program runs its rows, between
    // the start and the end of a test run; the number of failed subsections.
    std::uint32_t run_row(TestHandler handler, const char* name)
    {
        TestEntry row{};
        row.enabled = 1;
        row.handler = handler;
        std::strncpy(row.name, name, TEST_NAME_SIZE - 1);
        row.order = 1;
        row.display_class = DISPLAY_CLASS_ONCE;
        table_.assign(1, row);
        begin_test_run();
        for (TestEntry& entry : table_)
            if (entry.enabled == 1 && entry.handler != nullptr && entry.handler(&entry) != 0)
                break;
        return end_test_run();
    }

    // The modes the video BIOS was asked to set, in order.
    const std::vector<std::uint16_t>& modes_set() { return pc_->part<sim::video_modes>()->set_record; }

    // Opens the log for a call outside a test run.
    void open_log() { ASSERT_EQ(open_log_file(g_file_names.log), 1); }

    std::vector<TestEntry> table_;
};
