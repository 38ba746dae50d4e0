#pragma once
// The base of the handler fixtures: a temporary folder per test, a fresh run state and
// option record, and a simulated PC built from a configuration text and installed as the
// backend (with the break handler), all undone after the test.

#include "diagnostics/device/CMMgr.h"
#include "diagnostics/framework/Framework.h"
#include "diagnostics/framework/TestRunState.h"
#include "diagnostics/platform/VbeServices.h"
#include "host/dos/Backend.h"
#include "host/sim/DefaultMachine.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>

class SimulatedPcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("diagtests_") + info->test_suite_name() + "_" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        folder_ = std::filesystem::path(::testing::TempDir()) / name;
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        reset_test_run_state();
        g_options = default_options(0);
    }

    void TearDown() override
    {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGQUIT, SIG_DFL);
        reset_test_run_state();
        destroy_global_cmmgr();   // it restores the hardware of the machine it found
        backend_.reset();
        reset_vbe_controller_cache();
        std::filesystem::remove_all(folder_);
    }

    // Builds the machine (the supported platform changed by `settings`) and installs it.
    sim::machine& start_machine(const std::string& settings)
    {
        destroy_global_cmmgr();
        backend_.reset();
        reset_vbe_controller_cache();   // the cached controller block was the last machine's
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
        return *pc_;
    }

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

    static bool contains(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }
    static std::size_t count(const std::string& text, const std::string& part)
    {
        std::size_t n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

    std::filesystem::path folder_;
    sim::machine* pc_ = nullptr;
    std::unique_ptr<dos::scoped_backend> backend_;
};
