#include "diagnostics/ProgramRoad.h"

#include "diagnostics/BusMaster.h"
#include "diagnostics/StartupChecks.h"
#include "diagnostics/TestTable.h"
#include "diagnostics/TextScreen.h"
#include "diagnostics/device/CMMgr.h"
#include "diagnostics/framework/DCtrl.h"
#include "diagnostics/framework/Framework.h"
#include "diagnostics/framework/ProgramFolder.h"
#include "diagnostics/framework/RunLock.h"

#include "host/dos/RunFiles.h"

#include <memory>
#include <string>
#include <utility>

namespace {

constexpr std::uint16_t not_found = 0xFFFF;

bool chipset_found()
{
    return mchBus != not_found && mchDevice != not_found && gfxBus != not_found && gfxDevice != not_found;
}

// Steps 3 to 7: from the bus-master enabler to the end of the run; returns the exit code.
int run_with_bus_master(std::unique_ptr<OptionTokens> tokens)
{
    wa_BusMaster bus_master;

    const int parsed = parse_options(*tokens, test_table());
    tokens.reset();
    // The backend now knows the program's own files, the log named with -f among them.
    dos::set_program_files(program_run_files());
    if (parsed == OPTIONS_HELP_SHOWN)
        return EXIT_PASSED;
    if (parsed == OPTIONS_ERROR)
        return EXIT_FAILED;

    const int passed = check_startup_requirements();
    if (!((passed == 1 || g_options.debug) && chipset_found()))
        return EXIT_FAILED;

    // The log is this run's before it writes any file: a log another run holds is left as
    // it is, and this run ends at once.
    if (!take_log_file(g_file_names.log))
        return EXIT_ABNORMAL;
    // A CRC file that is not the runner's own is left as it is: the run does not begin, as
    // its appends would go there.
    if (!prepare_crc_file())
        return EXIT_ABNORMAL;
    begin_test_run();
    if (!g_cmmgr().Init(gfxBus, gfxDevice)) {
        ScrPrint("Error: Unable to initialize AGP or local memory!\n\n");
        return EXIT_FAILED;
    }

    DCtrl displays(g_options.display);
    run_test_table(test_table(), displays, g_options.test_order);
    int code = end_test_run() != 0 ? EXIT_FAILED : EXIT_PASSED;
    if (poll_user_break(1))
        code = EXIT_USER_BREAK;
    // A run whose log lost text cannot be judged from its log: an abnormal end.
    if (log_lost()) {
        ScrPrint("Error: The log file %s could not be written!\n\n", g_file_names.log);
        code = EXIT_ABNORMAL;
    }
    // So is one that would have rewritten a file that is not the runner's own (metrics).
    if (run_file_refused())
        code = EXIT_ABNORMAL;
    return code;
}

} // namespace

int praxotek_main(int argc, const char* const* argv)
{
    // Another run in this folder would mix its files with this one's: this run ends at
    // once, before it opens or changes anything.
    if (std::string why; !lock_run_folder(why)) {
        error_write(why);
        return EXIT_ABNORMAL;
    }
    int code = EXIT_FAILED;
    set_program_folder(argc > 0 ? argv[0] : nullptr);
    install_break_handler(1, 0);
    set_option_defaults();

    if (std::unique_ptr<OptionTokens> tokens = build_option_tokens(argc, argv))
        code = run_with_bus_master(std::move(tokens));

    color_text_screen(g_options.color, code);
    if (g_options.oem_pcd) {
        const char* word = nullptr;
        code = pcd_exit_code(code, &word);
        ScrPrint("PCD %s (%d)\n", word, code);
    }
    return code;
}
