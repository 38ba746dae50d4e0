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
//
// The same data as a file of a Linux machine's sysfs PCI tree (a function's config, resource
// or rom file) is read by the Linux backend as praxotek starts on it (host/linux): a tree it
// refuses must be refused naming the file; one it takes shows the config file's bytes through
// the configuration ports and the rom file's at 0xC0000.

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
#include "base/ByteOrder.h"
#include "host/dos/Backend.h"
#include "host/dos/Memory.h"
#include "host/dos/Ports.h"
#include "host/linux/LinuxBackend.h"
#include "host/sim/Config.h"
#include "host/sim/DefaultMachine.h"
#include "host/sim/RealDataFiles.h"

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

enum class DataFile { ConfigSpace, OptionRom, Edid, SysfsConfig, SysfsResource, SysfsRom };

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
    {"0000:00:02.0/config", "config", DataFile::SysfsConfig},
    {"0000:00:02.0/resource", "resource", DataFile::SysfsResource},
    {"0000:00:02.0/rom", "rom", DataFile::SysfsRom},
};

bool InSysfsTree(DataFile kind)
{
    return kind == DataFile::SysfsConfig || kind == DataFile::SysfsResource || kind == DataFile::SysfsRom;
}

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
    case DataFile::SysfsConfig:
    case DataFile::SysfsResource:
    case DataFile::SysfsRom:
        break;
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
    case DataFile::SysfsConfig:
    case DataFile::SysfsResource:
    case DataFile::SysfsRom:
        break;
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

void WriteBytes(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

// A config file of 256 bytes: vendor and device, the class code, the first BAR.
std::vector<std::uint8_t> ConfigFile(std::uint16_t device, std::uint32_t classCode, std::uint32_t bar0)
{
    std::vector<std::uint8_t> config(256, 0);
    WriteLe16(config, 0, 0x8086);
    WriteLe16(config, 2, device);
    WriteLeBytes(&config[9], 3, classCode);
    WriteLe32(config, 0x10, bar0);
    return config;
}

// Two functions as a Linux machine's sysfs shows them: the host bridge at 0:0.0 and the
// graphics device at 0:2.0 with its register region and a small option ROM.
void WriteSysfsTree(const std::filesystem::path& root)
{
    std::filesystem::create_directories(root / "0000:00:00.0");
    std::filesystem::create_directories(root / "0000:00:02.0");
    const std::vector<std::uint8_t> bridge = ConfigFile(0x4110, 0x060000, 0);
    WriteBytes(root / "0000:00:00.0" / "config", bridge.data(), bridge.size());
    const std::vector<std::uint8_t> graphics = ConfigFile(0x4102, 0x030000, 0xFEB00008);
    WriteBytes(root / "0000:00:02.0" / "config", graphics.data(), graphics.size());
    std::string resource = "0x00000000feb00000 0x00000000feb7ffff 0x0000000000040200\n";
    for (int i = 1; i < 13; ++i)
        resource += "0x0000000000000000 0x0000000000000000 0x0000000000000000\n";
    WriteBytes(root / "0000:00:02.0" / "resource", reinterpret_cast<const std::uint8_t*>(resource.data()),
               resource.size());
    std::vector<std::uint8_t> rom(512, 0);
    rom[0] = 0x55;
    rom[1] = 0xAA;
    rom[2] = 1;
    WriteBytes(root / "0000:00:02.0" / "rom", rom.data(), rom.size());
}

std::uint32_t ConfigDword(unsigned device, unsigned reg)
{
    dos::outp32(0xCF8, 0x80000000u | device << 11 | reg);
    const std::uint32_t value = dos::inp32(0xCFC);
    dos::outp32(0xCF8, 0);
    return value;
}

// The data as the file `place.key` of the tree, the Linux backend started on it.
void RunOnSysfsTree(const Placement& place, const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path root = fuzz::Scratch().Path() / "sysfs";
    std::filesystem::remove_all(root);
    WriteSysfsTree(root);
    const std::filesystem::path file = root / place.key;
    WriteBytes(file, data, size);

    linuxpc::backend_options options; // nothing supported: nothing is written or mapped
    options.root = root.string();
    options.msr_device = (root / "no-msr").string();
    options.refuse = [](const std::string&) { std::abort(); };
    linuxpc::backend_report report;
    std::string error;
    std::unique_ptr<linuxpc::machine> machine = linuxpc::build_linux_machine(options, report, error);
    if (!machine) {
        if (error.find(file.string()) == std::string::npos)
            std::abort(); // a refusal names the file
        return;
    }
    const dos::scoped_backend backend(std::move(machine));
    // The configuration space reads as the file holds it (all ones past its end), through
    // the ports as the program reads it; the ports reach a function's first 256 bytes
    // (the register field has eight bits: 0x100 is already function 1's address). The
    // option ROM lies at 0xC0000.
    std::uint32_t seen = 0;
    for (unsigned reg = 0; reg < 256; reg += 4)
        seen ^= ConfigDword(2, reg) ^ ConfigDword(0, reg);
    (void)seen;
    if (place.kind == DataFile::SysfsConfig && size >= 256) {
        for (unsigned reg = 0; reg + 4 <= size && reg < 256; reg += 4)
            if (ConfigDword(2, reg) != ReadLe32(data + reg))
                std::abort();
    }
    if (place.kind == DataFile::SysfsRom) {
        const std::size_t shown = std::min<std::size_t>(size, sim::machine_options::option_rom_size);
        for (std::size_t i = 0; i < shown; ++i)
            if (dos::peek8(std::uint32_t(sim::machine_options::option_rom + i)) != data[i])
                std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 1 + sim::option_rom_file_limit + 1)
        return -1;
    const Placement& place = PLACEMENTS[data[0] % std::size(PLACEMENTS)];
    if (InSysfsTree(place.kind)) {
        RunOnSysfsTree(place, data + 1, size - 1);
        return 0;
    }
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
