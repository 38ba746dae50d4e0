#pragma once
// The option parse of praxotek's start-up for the fuzz targets: on the simulated PC (built once,
// with the chipset manager and the framework's platform as main installs them), every parse
// starts from the option defaults, the shipped test table and the start file names, with the
// INI file in the scratch folder; then the token list is built from the arguments and read
// as praxotek_main does.

#include "FuzzSupport.h"

#include "diagnostics/TestTable.h"
#include "diagnostics/device/CMMgr.h"
#include "diagnostics/framework/FrameworkPlatform.h"
#include "diagnostics/framework/OptionFileNames.h"
#include "diagnostics/framework/OptionParser.h"
#include "diagnostics/framework/OptionRecord.h"
#include "diagnostics/framework/OptionTokens.h"
#include "diagnostics/platform/VideoBios.h"
#include "host/dos/Backend.h"
#include "host/sim/DefaultMachine.h"

#include <cstdlib>
#include <memory>

namespace fuzz {

inline std::uint32_t HostBridgeFamily() { return g_cmmgr().MchFamily(0); }

inline void InstallPraxotekPlatform()
{
    static const bool installed = [] {
        dos::install_backend(sim::build_default_machine());
        init_global_cmmgr();
        set_framework_platform({HostBridgeFamily, get_display_mode, set_display_mode});
        return true;
    }();
    (void)installed;
}

// The INI file's path in the scratch folder.
inline std::string IniFilePath() { return Scratch().File("PRAXOTEK.INI"); }

// Builds the tokens and parses them; the parse's result, or OPTIONS_ERROR when the token
// list was refused.
inline int ParsePraxotekOptions(int argc, const char* const* argv)
{
    InstallPraxotekPlatform();
    set_option_defaults();
    reset_test_table();
    reset_file_names();
    if (!set_file_name(g_file_names.ini, IniFilePath().c_str()))
        std::abort();
    const std::unique_ptr<OptionTokens> tokens = build_option_tokens(argc, argv);
    if (!tokens)
        return OPTIONS_ERROR;
    const int result = parse_options(*tokens, test_table());
    if (result != OPTIONS_GO_ON && result != OPTIONS_HELP_SHOWN && result != OPTIONS_ERROR)
        std::abort();
    return result;
}

} // namespace fuzz
