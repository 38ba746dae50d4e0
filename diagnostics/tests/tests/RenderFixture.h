#pragma once
// A fixture for the rendering, VESA and ring tests: a simulated PC built from a
// configuration text, the chipset manager initialised on it, fresh options and run state,
// the program's files (log, CRC file) in a temporary folder, and a test table of the
// fixture's own whose rows run through the framework like the program's table.

#include "diagnostics/device/CMMgr.h"
#include "diagnostics/framework/Framework.h"
#include "diagnostics/framework/TestRunState.h"
#include "host/dos/Backend.h"
#include "host/sim/DefaultMachine.h"
#include "host/sim/GraphicsInstall.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("render_") + info->test_suite_name() + "_" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        folder_ = std::filesystem::path(::testing::TempDir()) / name;
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        reset_test_run_state();
        reset_file_names();
        g_options = default_options(0);
        set_file_name(g_file_names.log, (folder_ / "PRAXOTEK.LOG").string().c_str());
        set_file_name(g_file_names.crc, (folder_ / "PRAXOTEK.CRC").string().c_str());
    }

    void TearDown() override
    {
        close_log_file();
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGQUIT, SIG_DFL);
        reset_test_run_state();
        destroy_global_cmmgr();
        backend_.reset();
        reset_file_names();
        std::filesystem::remove_all(folder_);
    }

    // Builds the machine (the supported platform changed by `settings`) and initialises
    // the chipset manager on it.
    sim::machine& start(const std::string& settings = "")
    {
        destroy_global_cmmgr();
        backend_.reset();
        std::string error;
        auto parsed = sim::config::parse(settings, error);
        EXPECT_TRUE(parsed) << error;
        if (!parsed)
            parsed = sim::config::parse("", error);
        auto pc = sim::build_machine(*parsed, error);
        EXPECT_TRUE(pc) << error;
        if (!pc)
            pc = sim::build_default_machine();
        pc_ = pc.get();
        backend_ = std::make_unique<dos::scoped_backend>(std::move(pc));
        install_break_handler(1, 0);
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

    // Opens the log for a call outside a test run.
    void open_log() { ASSERT_EQ(open_log_file(g_file_names.log), 1); }

    // The log so far, with LF line ends.
    std::string log_text()
    {
        close_log_file();
        std::ifstream in(folder_ / "PRAXOTEK.LOG", std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        std::string text = all.str(), lf;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
                lf += text[i];
        return lf;
    }

    static std::size_t count(const std::string& text, const std::string& part)
    {
        std::size_t n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }
    static bool contains(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }

    std::filesystem::path folder_;
    sim::machine* pc_ = nullptr;
    std::unique_ptr<dos::scoped_backend> backend_;
    std::vector<TestEntry> table_;
};
