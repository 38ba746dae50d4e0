/*
 * DeviceMachine parses a settings text into a simulated machine and installs it as the DOS
 * backend. It keeps a raw pointer for the tests and the previous backend so it can put that back.
 * DeviceTest builds this machine first, since sim_ is its first member. It then resets the
 * options, opens a log in a temporary folder named after the process and recreates the global
 * chipset manager. Its destructor undoes these steps in reverse order and deletes the folder.
 */
#pragma once
// A simulated PC built from a configuration text, installed as the backend, with fresh
// options, a fresh global chipset manager and a log in a temporary folder.

#include "diagnostics/device/CMMgr.h"
#include "diagnostics/framework/OptionRecord.h"
#include "diagnostics/framework/Output.h"
#include "host/dos/Dos.h"
#include "host/sim/DefaultMachine.h"
#include "host/sim/GraphicsInstall.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

class DeviceMachine {
public:
    explicit DeviceMachine(const char* settings)
    {
        // Both failure paths end in the same throw: a failed parse leaves owned_ empty, and a
        // failed build returns empty, so error carries whichever message was set.
        std::string error;
        auto parsed = sim::config::parse(settings, error);
        if (parsed)
            owned_ = sim::build_machine(*parsed, error);
        if (!owned_)
            throw std::runtime_error(error);
        // The raw pointer must be taken before the move, because install_backend takes ownership
        // of the machine.
        machine_ = owned_.get();
        previous_ = dos::install_backend(std::move(owned_));
    }
    ~DeviceMachine()
    {
        // The global chipset manager is torn down before the previous backend is reinstalled.
        destroy_global_cmmgr();
        dos::install_backend(std::move(previous_));
    }
    sim::machine& machine() { return *machine_; }
    sim::graphics_device& gfx() { return *sim::graphics_of(*machine_); }

private:
    std::unique_ptr<sim::machine> owned_;
    sim::machine* machine_ = nullptr;
    std::unique_ptr<dos::backend> previous_;
};

class DeviceTest : public ::testing::Test {
protected:
    explicit DeviceTest(const char* settings = "") : sim_(settings)
    {
        set_option_defaults();
        // The process id in the folder name keeps test processes that run at the same time from
        // sharing or deleting each other's log.
        folder_ = std::filesystem::temp_directory_path() / ("device_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        log_ = (folder_ / "PRAXOTEK.LOG").string();
        open_log_file(log_.c_str());
        reset_global_cmmgr();
    }
    ~DeviceTest() override
    {
        destroy_global_cmmgr();
        close_log_file();
        std::filesystem::remove_all(folder_);
    }
    std::string log_text()
    {
        std::ifstream in(log_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int init() { return g_cmmgr().Init(gfxBus, gfxDevice); }

    DeviceMachine sim_;
    std::filesystem::path folder_;
    std::string log_;
};
