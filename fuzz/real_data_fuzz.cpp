// The files that carry a real machine's data into the simulated PC: a PCI function's
// configuration space (the sysfs binary or an `lspci -x` dump text), an option ROM image and
// a monitor's EDID. The input's first byte chooses the file and its place (the graphics
// device, the host bridge or a third function; the option ROM; the monitor), the rest is the
// file, written into the scratch folder. Its reader reads it first as the simulator does;
// then a configuration file naming it is read as PRAXOTEK_SIM is (config::load_file) and
// built into a machine, and praxotek runs on that machine with its start-up checks and the
// information tests that read the data (PCI devices, memory, video BIOS, checksum, display
// data channel), its files in the scratch folder.
//
// A file its reader refuses must be refused by the machine too, naming its key; an option
// ROM or an EDID that its reader takes must build (it replaces nothing else).

#include "FuzzSupport.h"

#include "diagnostics/ProgramRoad.h"
#include "diagnostics/TestTable.h"
#include "diagnostics/device/CMMgr.h"
#include "diagnostics/framework/FrameworkPlatform.h"
#include "diagnostics/framework/OptionFileNames.h"
#include "diagnostics/framework/Output.h"
#include "diagnostics/framework/ProgramAbort.h"
#include "diagnostics/framework/TestRunState.h"
#include "diagnostics/platform/VbeServices.h"
#include "diagnostics/platform/VideoBios.h"
#include "host/dos/Backend.h"
#include "host/sim/Config.h"
#include "host/sim/DefaultMachine.h"
#include "host/sim/RealDataFiles.h"

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

enum class DataFile { ConfigSpace, OptionRom, Edid };

struct Placement {
    const char* key;
    const char* file;
    DataFile kind;
};

// Where the input's file goes, by its first byte.
constexpr Placement PLACEMENTS[] = {
    {"pci.config.0:2.0", "graphics.config", DataFile::ConfigSpace},
    {"pci.config.0:0.0", "host-bridge.config", DataFile::ConfigSpace},
    {"pci.config.1:0.0", "adapter.config", DataFile::ConfigSpace},
    {"rom.image", "video.rom", DataFile::OptionRom},
    {"monitor.edid_file", "monitor.edid", DataFile::Edid},
};

// The file read by its own reader; the bytes, or none with the reason in `error`.
std::optional<std::vector<std::uint8_t>> ReadAsTheSimulatorDoes(DataFile kind, const std::string& path,
                                                                std::string& error)
{
    switch (kind) {
    case DataFile::ConfigSpace:
        return sim::read_config_space_file(path, error);
    case DataFile::OptionRom:
        return sim::read_option_rom_file(path, error);
    case DataFile::Edid:
        return sim::read_edid_file(path, error);
    }
    std::abort();
}

// What each reader promises of the bytes it gives.
bool SizeFits(DataFile kind, std::size_t size)
{
    switch (kind) {
    case DataFile::ConfigSpace:
        return size >= 64 && size <= 4096;
    case DataFile::OptionRom:
        return size >= 1 && size <= sim::option_rom_file_limit;
    case DataFile::Edid:
        return size == 128 || size == 256;
    }
    return false;
}

std::uint32_t HostBridgeFamily() { return g_cmmgr().MchFamily(0); }

// The break signals as they were before praxotek installed its handlers.
class SavedBreakSignals {
public:
    SavedBreakSignals()
    {
        sigaction(SIGINT, nullptr, &interrupt_);
        sigaction(SIGQUIT, nullptr, &quit_);
    }
    ~SavedBreakSignals()
    {
        sigaction(SIGINT, &interrupt_, nullptr);
        sigaction(SIGQUIT, &quit_, nullptr);
    }
    SavedBreakSignals(const SavedBreakSignals&) = delete;
    SavedBreakSignals& operator=(const SavedBreakSignals&) = delete;

private:
    struct sigaction interrupt_ {};
    struct sigaction quit_ {};
};

// praxotek on the machine, as main runs it (the chipset manager built on it, the framework's
// platform installed), with only the information tests that read the data on, and its INI
// file, log, metrics and CRC file in the scratch folder; its exit code.
int RunPraxotek(std::unique_ptr<sim::machine> machine)
{
    const fuzz::ScratchFolder& scratch = fuzz::Scratch();
    const SavedBreakSignals signals;
    int code = -1;
    {
        dos::scoped_backend backend(std::move(machine));
        reset_vbe_controller_cache();
        reset_global_cmmgr();
        set_framework_platform({HostBridgeFamily, get_display_mode, set_display_mode});
        reset_test_run_state();
        reset_test_table();
        reset_file_names();
        const std::string ini = scratch.File("PRAXOTEK.INI");
        const std::string log = scratch.File("PRAXOTEK.LOG");
        const std::string metrics = scratch.File("METRICS.LOG");
        const std::string crc = scratch.File("PRAXOTEK.CRC");
        if (!set_file_name(g_file_names.ini, ini.c_str()) || !set_file_name(g_file_names.log, log.c_str()) ||
            !set_file_name(g_file_names.metrics, metrics.c_str()) || !set_file_name(g_file_names.crc, crc.c_str()))
            std::abort();
        const std::string program = scratch.File("praxotek");
        const char* const argv[] = {program.c_str(), "-t", "all",     "off", "-t", "pci_info", "on",
                                    "-t",            "memory_info", "on", "-t",  "bios_info", "on", "-t",
                                    "bios_crc",      "on",          "-t",  "ddc_info", "on", nullptr};
        code = praxotek_main(int(std::size(argv) - 1), argv);
        close_log_file();
        destroy_global_cmmgr(); // it restores the hardware of the machine it found
    }
    reset_file_names();
    return code;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 1 + sim::option_rom_file_limit + 1)
        return -1;
    const Placement& place = PLACEMENTS[data[0] % std::size(PLACEMENTS)];
    const std::string path = fuzz::WriteScratchFile(place.file, data + 1, size - 1);

    std::string readError;
    const auto bytes = ReadAsTheSimulatorDoes(place.kind, path, readError);
    if (bytes ? !SizeFits(place.kind, bytes->size()) : readError.find(path) == std::string::npos)
        std::abort(); // a refusal names the file

    const std::string configuration = fuzz::WriteScratchFile(
        "PRAXOTEK.SIM", "# The machine of one input\nscreen.frames = no\n" + std::string(place.key) + " = " + path + "\n");
    std::string error;
    std::optional<sim::config> settings = sim::config::load_file(configuration, error);
    if (!settings)
        std::abort(); // the file names one key
    std::unique_ptr<sim::machine> machine = sim::build_machine(*settings, error);
    if (!bytes) {
        if (machine || error.find(place.key) == std::string::npos)
            std::abort(); // refused by the machine too, naming the key
        return 0;
    }
    if (!machine) {
        if (place.kind != DataFile::ConfigSpace || error.empty())
            std::abort();
        return 0;
    }
    const int code = RunPraxotek(std::move(machine));
    if (code != EXIT_PASSED && code != EXIT_USER_BREAK && code != EXIT_FAILED && code != EXIT_ABNORMAL)
        std::abort();
    return 0;
}
