// The simulated PC's configuration file (PRAXOTEK_SIM): the input is the file, written into
// the scratch folder and read by config::load_file as install_default_machine reads it, then
// built into a machine; a refused file must say why.
//
// Every key that names a file is pointed into the scratch folder before the machine is
// built, so that no input makes the target read or write anything elsewhere: the data files
// (`pci.config.B:D.F`, `rom.image`, `monitor.edid_file`) at sound files of the supported
// platform there, so that the rest of the configuration still builds (a real machine's data
// files have a target of their own, real_data), and `screen.dump` at a file there. An empty
// name stays empty, for its error. FUZZ_SHOW_ERRORS says why a machine was refused.

#include "FuzzSupport.h"

#include "host/sim/Config.h"
#include "host/sim/DefaultMachine.h"
#include "host/sim/MonitorInstall.h"
#include "host/sim/PciBus.h"
#include "host/sim/PciFunction.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t OPTION_ROM_BASE = 0xC0000;
constexpr std::size_t BUILT_ROM_SIZE = 128 * 512;
constexpr std::size_t CONFIG_SPACE_SIZE = 256;

struct SoundFiles {
    std::string configSpace;
    std::string optionRom;
    std::string edid;
    std::string screenDump;
};

// The supported platform's own data, written once: the graphics device's configuration
// space, the option ROM the simulator builds and the monitor's EDID.
const SoundFiles& Sound()
{
    static const SoundFiles files = [] {
        const std::unique_ptr<sim::machine> machine = sim::build_default_machine();
        std::vector<std::uint8_t> space(CONFIG_SPACE_SIZE);
        const sim::pci_function* graphics = machine->pci().find(0, 2, 0);
        if (!graphics)
            std::abort();
        for (std::size_t i = 0; i < space.size(); ++i)
            space[i] = std::uint8_t(graphics->get(std::uint16_t(i), 1));
        std::vector<std::uint8_t> rom(BUILT_ROM_SIZE);
        machine->memory().read_block(OPTION_ROM_BASE, rom);
        const std::vector<std::uint8_t> edid = sim::build_monitor_edid13();
        return SoundFiles{fuzz::WriteScratchFile("graphics.config", space.data(), space.size()),
                          fuzz::WriteScratchFile("video.rom", rom.data(), rom.size()),
                          fuzz::WriteScratchFile("monitor.edid", edid.data(), edid.size()),
                          fuzz::Scratch().File("screen.dump")};
    }();
    return files;
}

void Redirect(sim::config& settings, const std::string& key, const std::string& value, const std::string& file)
{
    settings.set(key, value.empty() ? value : file);
}

// Points every key that names a file into the scratch folder.
void KeepFilesInScratch(sim::config& settings)
{
    const SoundFiles& sound = Sound();
    for (const auto& [key, value] : settings.take_prefixed("pci.config."))
        Redirect(settings, key, value, sound.configSpace);
    const std::pair<const char*, const std::string*> named[] = {
        {"rom.image", &sound.optionRom}, {"monitor.edid_file", &sound.edid}, {"screen.dump", &sound.screenDump}};
    for (const auto& [key, file] : named)
        if (const std::optional<std::string> value = settings.take(key))
            Redirect(settings, key, *value, *file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::WriteScratchFile("PRAXOTEK.SIM", data, size);
    std::string error;
    std::optional<sim::config> settings = sim::config::load_file(path, error);
    if (!settings) {
        if (error.find(path) == std::string::npos)
            std::abort(); // a refused file is named
        return 0;
    }
    KeepFilesInScratch(*settings);
    error.clear();
    const std::unique_ptr<sim::machine> machine = sim::build_machine(*settings, error);
    if (!machine && error.empty())
        std::abort();
    if (!machine && std::getenv("FUZZ_SHOW_ERRORS"))
        std::fprintf(stderr, "refused: %s\n", error.c_str());
    return 0;
}
