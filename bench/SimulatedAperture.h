#pragma once
// The simulated PC with graphics memory set up, for the length of one benchmark (or test):
// runs the stuck-bit subtest with its screen sent elsewhere and its log in a private folder
// under TMPDIR, and reads back the region a walk was to cover (bench/WalkedRegionCheck.h).

#include "bench/WalkedRegionCheck.h"

#include "diagnostics/device/CMMgr.h"
#include "diagnostics/framework/Framework.h"
#include "diagnostics/framework/TestRunState.h"
#include "diagnostics/checks/MemoryTests.h"
#include "host/dos/Dos.h"
#include "host/dos/Memory.h"
#include "host/sim/DefaultMachine.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace bench_sim {

// Standard output sent elsewhere while the test draws its screen.
class QuietScreen {
public:
    QuietScreen() : saved_(::dup(1))
    {
        std::fflush(stdout);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::close(null);
    }
    ~QuietScreen()
    {
        std::fflush(stdout);
        ::dup2(saved_, 1);
        ::close(saved_);
    }
    QuietScreen(const QuietScreen&) = delete;
    QuietScreen& operator=(const QuietScreen&) = delete;

private:
    int saved_;
};

// A new folder under TMPDIR, removed with what it holds.
inline std::filesystem::path MakePrivateFolder(const char* name)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "_XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::filesystem::filesystem_error("cannot make a folder for the log", pattern,
                                                std::error_code(errno, std::generic_category()));
    return pattern;
}

class SimulatedAperture {
public:
    SimulatedAperture()
        : pc_(sim::build_default_machine()), folder_(MakePrivateFolder("kit_bench_graphics_memory")),
          log_((folder_ / "PRAXOTEK.LOG").string())
    {
        reset_test_run_state();
        set_option_defaults();
        open_log_file(log_.c_str());
        reset_global_cmmgr();
        ready_ = g_cmmgr().Init(gfxBus, gfxDevice);
    }
    ~SimulatedAperture()
    {
        destroy_global_cmmgr();
        reset_test_run_state();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    SimulatedAperture(const SimulatedAperture&) = delete;
    SimulatedAperture& operator=(const SimulatedAperture&) = delete;

    bool Ready() const { return ready_; }

    // One stuck-bit subtest over the range the options give (by default 12 MiB from the
    // start of graphics memory), its screen sent elsewhere; false when it failed or stopped.
    bool StuckBitTest()
    {
        int stop = 0;
        const std::uint32_t failedBefore = g_test_run.failed_subsections;
        {
            QuietScreen quiet;
            begin_subsection("Graphics Memory Stuck Bit (memory_stuck_bit) ");
            stuck_bit_subtest();
            stop = end_subsection();
        }
        g_test_run.current.test_number = 0;   // no limit on subsections across runs
        return stop == 0 && g_test_run.failed_subsections == failedBefore;
    }

    // The first `bytes` of graphics memory given UnwalkedByte, before a walk.
    void MarkUnwalked(std::uint32_t bytes) { dos::fill_linear(g_cmmgr().ApertureBase(), bench_check::UnwalkedByte, bytes); }

    // Empty when each word of the first `bytes` of graphics memory holds the walk's last
    // pattern (bench_check::CheckWalkedRegion), else what does not.
    std::string CheckWalked(std::uint32_t bytes)
    {
        region_.resize(bytes);
        dos::copy_from_linear(g_cmmgr().ApertureBase(), region_);
        return bench_check::CheckWalkedRegion(region_, bench_check::StuckBitLastPattern);
    }

private:
    dos::scoped_backend pc_;
    std::filesystem::path folder_;
    std::string log_;
    bool ready_ = false;
    std::vector<std::uint8_t> region_;
};

} // namespace bench_sim
