// PRAXOTEK on its machine: the backend (the simulated PC, configured by the file that
// PRAXOTEK_SIM names, or with PRAXOTEK_BACKEND=linux the real Linux machine), the chipset
// manager, the framework's platform services, then the program with its own full path as
// argv[0]. Standard error says once, before anything else, which backend runs. Out of memory
// anywhere in the run is the program's abort ("PROGRAM ABORT - Unable to allocate memory").

#include "base/ProgramStart.h"
#include "diagnostics/ProgramRoad.h"
#include "diagnostics/device/CMMgr.h"
#include "diagnostics/framework/FrameworkPlatform.h"
#include "diagnostics/framework/OptionFileNames.h"
#include "diagnostics/framework/ProgramAbort.h"
#include "diagnostics/platform/ChipsetFamily.h"
#include "diagnostics/platform/VideoBios.h"

#include "host/dos/Exit.h"
#include "host/dos/ProgramFile.h"
#include "host/linux/LinuxBackend.h"
#include "host/sim/DefaultMachine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

std::uint32_t host_bridge_family() { return g_cmmgr().MchFamily(0); }

bool in_family_table(std::span<const ChipsetFamily> table, std::uint16_t vendor, std::uint16_t device)
{
    if (vendor != CHIPSET_VENDOR)
        return false;
    return std::any_of(table.begin(), table.end(), [device](const ChipsetFamily& family) {
        return std::find(family.device_ids.begin(), family.device_ids.end(), device) != family.device_ids.end();
    });
}

// Installs the backend PRAXOTEK_BACKEND names; 0 when it runs, else the exit status.
int install_chosen_backend()
{
    const char* chosen = std::getenv("PRAXOTEK_BACKEND");
    const std::string name = chosen != nullptr && *chosen != '\0' ? chosen : "sim";
    std::string error;
    if (name == "linux") {
        linuxpc::backend_options options = linuxpc::options_from_environment();
        options.supported_host_bridge = [](std::uint16_t v, std::uint16_t d) {
            return in_family_table(mch_family_table(), v, d);
        };
        options.supported_graphics = [](std::uint16_t v, std::uint16_t d) {
            return in_family_table(gfx_family_table(), v, d);
        };
        linuxpc::backend_report report;
        auto machine = linuxpc::build_linux_machine(options, report, error);
        if (!machine) {
            std::fprintf(stderr, "praxotek: the Linux backend does not start: %s\n", error.c_str());
            return report.failure_status;
        }
        std::fprintf(stderr, "%s\n", report.line().c_str());
        dos::install_backend(std::move(machine));
        return 0;
    }
    if (name != "sim") {
        std::fprintf(stderr, "praxotek: PRAXOTEK_BACKEND names no backend: \"%s\" (sim or linux)\n", name.c_str());
        return sim::configuration_error_exit_code;
    }
    // The program's files as they are before its options: the screen dump may name none.
    if (!sim::install_default_machine(error, program_run_files())) {
        std::fprintf(stderr, "praxotek: the simulated PC does not start: %s\n", error.c_str());
        return sim::configuration_error_exit_code;
    }
    std::fprintf(stderr, "praxotek: running on the simulated PC\n");
    return 0;
}

// The run: the backend, the program, its end; the status when the backend does not start.
int run_praxotek(int argc, char** argv)
{
    if (const int status = install_chosen_backend(); status != 0)
        return status;
    init_global_cmmgr();
    set_framework_platform({host_bridge_family, get_display_mode, set_display_mode});
    // argv[0] is the program's full path, as under DOS, so that the files shipped beside the
    // program are found also when it was found through PATH.
    const std::string program = dos::program_file(argc > 0 ? argv[0] : nullptr);
    std::vector<const char*> arguments(argv, argv + argc);
    if (!arguments.empty())
        arguments[0] = program.c_str();
    arguments.push_back(nullptr);
    const int code = praxotek_main(argc, arguments.data());
    // A run that ended with 3 cannot be judged (its log lost text): an abnormal end, of
    // which the backend keeps nothing.
    if (code == EXIT_ABNORMAL)
        dos::exit_program_abnormally(code);
    dos::exit_program(code);
}

} // namespace

int main(int argc, char** argv)
{
    // Before anything is opened: a log must never take a closed standard stream's place.
    if (!PrepareProgramStart())
        return EXIT_ABNORMAL;
    try {
        return run_praxotek(argc, argv);
    } catch (const std::bad_alloc&) {
        // Out of memory anywhere in the run ends it with the program's abort; the log keeps
        // what it wrote.
        program_abort(ABORT_NO_MEMORY);
    }
}
