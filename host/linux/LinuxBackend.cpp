/*
 * Builds the Linux backend's machine from a sysfs PCI tree. It first requires every function's
 * full configuration space, then finds the host bridge and graphics device and lets their support
 * decide whether the write gate opens. The gate, its optional write log and the refusal handler
 * are set before the machine is made, and the report is filled along the way. Only after the
 * machine exists are the configuration window (from the bridge's register) and the graphics option
 * ROM added. Any failure returns null with error set.
 */
#include "host/linux/LinuxBackend.h"

#include "base/ByteOrder.h"
#include "base/OutputFile.h"
#include "host/dos/Exit.h"

#include <cstdio>
#include <cstdlib>

namespace linuxpc {

namespace {

// A config file shorter than this ends start-up with the message that the backend must run as
// root.
constexpr uint32_t full_config_space = 256;
constexpr uint8_t display_class = 0x03;
constexpr uint32_t config_window_register = 0x60;
// Keeps the top four bits of the register, so the window base is a multiple of 256 MiB: 0xE0000001
// gives 0xE0000000.
constexpr uint32_t config_window_base_mask = 0xF0000000u;

const pci_function_entry* find_graphics(const sysfs_pci& pci) {
    for (const auto& f : pci.functions())
        if ((f.class_code >> 16) == display_class) return &f;
    // The fallback can be a function of any class, or null when 0:2.0 is absent.
    return pci.find(0, 2, 0);
}

std::string describe(const pci_function_entry* f, bool supported) {
    if (f == nullptr) return "none";
    char text[64];
    // For example "0000:00:02.0 1234:5678 (supported, driver x)"; the driver part appears only
    // when one is bound.
    std::snprintf(text, sizeof text, "%s %04X:%04X", f->name().c_str(), f->vendor, f->device_id);
    std::string d = std::string(text) + (supported ? " (supported" : " (not supported");
    if (!f->driver.empty()) d += ", driver " + f->driver;
    return d + ")";
}

bool asks(const std::function<bool(uint16_t, uint16_t)>& supported, const pci_function_entry* f) {
    // No function, or no predicate given, counts as unsupported.
    return f != nullptr && supported && supported(f->vendor, f->device_id);
}

}  // namespace

backend_options options_from_environment() {
    backend_options o;
    // An empty root value keeps the default tree. A write log variable set to empty leaves
    // write_log empty, the same as no log.
    if (const char* root = std::getenv("PRAXOTEK_LINUX_ROOT"); root != nullptr && *root != '\0') o.root = root;
    if (const char* log = std::getenv("PRAXOTEK_LINUX_WRITE_LOG"); log != nullptr) o.write_log = log;
    return o;
}

std::string backend_report::line() const {
    return "praxotek: running on the Linux backend: host bridge " + host_bridge + ", graphics device " + graphics +
           (writes_allowed ? "; writes to the machine allowed" : "; writes to the machine refused");
}

std::unique_ptr<machine> build_linux_machine(const backend_options& options, backend_report& report,
                                             std::string& error) {
    auto pci = sysfs_pci::open(options.root, error);
    if (!pci) return nullptr;
    for (const auto& f : pci->functions()) {
        if (f.config_size < full_config_space) {
            error = (f.folder / "config").string() + " gives only " + std::to_string(f.config_size) +
                    " bytes of configuration space: the Linux backend must run as root";
            return nullptr;
        }
    }
    const pci_function_entry* bridge = pci->find(0, 0, 0);
    const pci_function_entry* graphics = find_graphics(*pci);
    const bool bridge_supported = asks(options.supported_host_bridge, bridge);
    const bool graphics_supported = asks(options.supported_graphics, graphics);
    // Only the first failed check becomes the reason. The driver check is reached only when
    // graphics_supported is true, which asks() allows only for a non-null function.
    const bool no_driver = graphics != nullptr && graphics->driver.empty();

    std::string reason;
    if (!bridge_supported) reason = "the host bridge is not one the program supports";
    else if (!graphics_supported) reason = "the graphics device is not one the program supports";
    else if (!no_driver) reason = "the kernel driver " + graphics->driver + " is bound to the graphics device";
    // The gate opens exactly when no reason was found.
    auto gate = std::make_unique<write_gate>(reason.empty(), reason);
    if (!options.write_log.empty()) {
        std::string why;
        const OutputFileStatus status = gate->set_log_file(options.write_log, &why);
        if (status != OutputFileStatus::Ok) {
            error = "cannot write the write log " + why;
            // A log that is not the runner's own file ends with its own exit status. Any other log
            // failure keeps the default refusal_status.
            if (IsNotOwnFile(status)) report.failure_status = dos::refused_file_exit_code;
            return nullptr;
        }
    }
    if (options.refuse) gate->set_ender(options.refuse);

    report.host_bridge = describe(bridge, bridge_supported);
    report.graphics = describe(graphics, graphics_supported);
    report.writes_allowed = gate->open();

    machine_settings settings;
    settings.refuse = options.refuse;
    // Device memory is read only where writes would be allowed: the accepted graphics function.
    settings.graphics_function = graphics != nullptr ? graphics->name() : "";
    // Follows gate_->open(), so graphics memory is mapped only when every check above passed.
    settings.graphics_memory_reached = gate->open();
    settings.msr_device = options.msr_device;
    // Real I/O ports are used only when the tree is the machine's own sysfs root, never for a
    // fixture tree given in PRAXOTEK_LINUX_ROOT.
    settings.machine_ports = std::filesystem::path(options.root) == std::filesystem::path(sysfs_pci::machine_root);
    // The tree is moved into the machine, so from here on it is reached through
    // m->pci_functions().
    auto m = std::make_unique<machine>(std::move(*pci), std::move(gate), std::move(settings));
    const sysfs_pci& functions = m->pci_functions();
    // The memory-mapped configuration window's base is a register of the supported host
    // bridges only; on another one it means something else.
    if (bridge_supported) {
        uint8_t base[4];
        // The configuration register is read as four little-endian bytes.
        functions.read_config(0, 0, 0, config_window_register, base);
        m->attach_config_window(ReadLe32(base) & config_window_base_mask);
    }
    // Searched again in the machine's copy, because the earlier pointers belong to the moved-from
    // tree.
    if (const pci_function_entry* g = find_graphics(functions)) {
        const auto rom = functions.read_rom(*g, sim::machine_options::option_rom_size, error);
        // A ROM that cannot be read drops the machine that was built and returns null, with error
        // set by read_rom.
        if (!rom) return nullptr;
        m->load_option_rom(*rom);
    }
    return m;
}

}  // namespace linuxpc
