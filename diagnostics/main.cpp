// PRAXOTEK on the simulated PC: the machine (configured by the file that PRAXOTEK_SIM
// names), the chipset manager, the framework's platform services, then the program.

#include "diagnostics/ProgramRoad.h"
#include "diagnostics/device/CMMgr.h"
#include "diagnostics/framework/FrameworkPlatform.h"
#include "diagnostics/platform/VideoBios.h"

#include "host/dos/Exit.h"
#include "host/sim/DefaultMachine.h"

#include <cstdio>
#include <string>

namespace {

std::uint32_t host_bridge_family() { return g_cmmgr().MchFamily(0); }

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    if (!sim::install_default_machine(error)) {
        std::fprintf(stderr, "praxotek: the simulated PC does not start: %s\n", error.c_str());
        return sim::configuration_error_exit_code;
    }
    init_global_cmmgr();
    set_framework_platform({host_bridge_family, get_display_mode, set_display_mode});
    dos::exit_program(praxotek_main(argc, argv));
}
