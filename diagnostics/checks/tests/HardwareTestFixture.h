#pragma once
// Runs the hardware tests as the program does, on a simulated PC built from a
// configuration text (faults included): a fresh run state, option record and chipset
// manager, the log in a temporary folder, the graphics memory set up after the run began,
// and the handlers run from a test table of their own.

#include "diagnostics/device/CMMgr.h"
#include "diagnostics/framework/Framework.h"
#include "diagnostics/framework/TestRunState.h"
#include "host/dos/Dos.h"
#include "host/sim/DefaultMachine.h"
#include "host/sim/GraphicsInstall.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// One row of the fixture's test table.
inline TestEntry table_row(const char* name, TestHandler handler)
{
    TestEntry row{};
    row.enabled = 1;
    row.handler = handler;
    std::strncpy(row.name, name, sizeof row.name - 1);
    row.display_class = DISPLAY_CLASS_ONCE;
    return row;
}

class HardwareTest : public ::testing::Test {
protected:
    // `settings`: the simulated PC's configuration text.
    void Build(const char* settings = "")
    {
        std::string error;
        auto parsed = sim::config::parse(settings, error);
        ASSERT_TRUE(parsed) << error;
        auto pc = sim::build_machine(*parsed, error);
        ASSERT_TRUE(pc) << error;
        pc_ = pc.get();
        backend_ = std::make_unique<dos::scoped_backend>(std::move(pc));
        reset_test_run_state();
        g_options = default_options(0);
        const auto info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("diagtests_") + info->test_suite_name() + "_" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        folder_ = std::filesystem::path(::testing::TempDir()) / name;
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        set_file_name(g_file_names.log, (folder_ / "PRAXOTEK.LOG").string().c_str());
        set_file_name(g_file_names.metrics, (folder_ / "METRICS.LOG").string().c_str());
        install_break_handler(1, 0);
        reset_global_cmmgr();
    }

    void TearDown() override
    {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGQUIT, SIG_DFL);
        destroy_global_cmmgr();
        reset_test_run_state();
        reset_file_names();
        backend_.reset();
        if (!folder_.empty())
            std::filesystem::remove_all(folder_);
    }

    // A whole run over the rows in table order, stopping at the first stop flag, as the
    // program's loop runs them; returns what end_test_run returns.
    std::uint32_t Run(std::vector<TestEntry> table)
    {
        ::testing::internal::CaptureStdout();
        begin_test_run();
        EXPECT_EQ(g_cmmgr().Init(gfxBus, gfxDevice), 1);
        for (TestEntry& row : table)
            if (row.enabled == 1 && row.handler && row.handler(&row) != 0)
                break;
        const std::uint32_t failed = end_test_run();
        screen_ = ::testing::internal::GetCapturedStdout();
        return failed;
    }

    std::string Log() const
    {
        std::ifstream in(folder_ / "PRAXOTEK.LOG", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string out;   // the log's CR LF as LF
        for (char c : text.str())
            if (c != '\r')
                out += c;
        return out;
    }
    bool LogHas(const std::string& text) const { return Log().find(text) != std::string::npos; }

    sim::graphics_device& Gfx() { return *sim::graphics_of(*pc_); }
    // The aperture address of a graphics-memory offset, while the manager is set up.
    static std::uint32_t Aperture(std::uint32_t offset) { return g_cmmgr().ApertureBase() + offset; }

    sim::machine* pc_ = nullptr;
    std::string screen_;

private:
    std::unique_ptr<dos::scoped_backend> backend_;
    std::filesystem::path folder_;
};
