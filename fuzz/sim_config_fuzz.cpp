// The simulated PC's configuration file (PRAXOTEK_SIM): the input is the file's text, parsed
// and built into a machine as install_default_machine does; a refused file must say why.

#include "host/sim/Config.h"
#include "host/sim/DefaultMachine.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    auto settings = sim::config::parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!settings) {
        if (error.empty())
            std::abort();
        return 0;
    }
    error.clear();
    auto machine = sim::build_machine(*settings, error);
    if (!machine && error.empty())
        std::abort();
    return 0;
}
