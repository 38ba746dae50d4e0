/*
 * Builds the graphics device into a machine and keeps a registry to find it again. The
 * const-config overload reads the window bases from the graphics function's BARs and adds the
 * reserved memory as RAM above extended memory. It gives the device a view of system memory that
 * blanks the device's own windows, attaches the register and aperture windows, and writes the
 * reserved-memory code to the host bridge and the graphics function. The config-file overload
 * parses the keys and may set the bridge's disabled bit before calling the other overload, which
 * keeps that bit.
 */
#include "host/sim/GraphicsInstall.h"

#include "host/sim/MemoryDevice.h"
#include "host/sim/PciFunction.h"

#include <map>

namespace sim {

namespace {

constexpr uint16_t GRAPHICS_CONTROL = 0x50;
constexpr uint16_t GRAPHICS_STOLEN_MIRROR = 0x52;
constexpr uint16_t IGD_DISABLED_BIT = 0x0002;
constexpr uint32_t APERTURE_SIZE = 0x8000000;   // 128 MB (BAR 0x18 bits 31:27)

// System memory as the device reads and writes it: the machine's physical memory, except
// the device's own windows (a table entry pointing there reads 0 instead of looping).
class machine_memory : public device_memory {
public:
    machine_memory(physical_memory& memory, uint32_t registers, uint32_t aperture)
        : memory_(memory), registers_(registers), aperture_(aperture) {}
    uint8_t read8(uint32_t physical) override
    {
        return own(physical) ? 0 : static_cast<uint8_t>(memory_.read(physical, 1));
    }
    void write8(uint32_t physical, uint8_t value) override
    {
        if (!own(physical))
            memory_.write(physical, 1, value);
    }
    // Null makes page_bytes give up on the page, so an access that would land in a window takes
    // the byte path, which reads 0 here.
    uint8_t* page_data(uint32_t page_address) override
    {
        return own(page_address) ? nullptr : memory_.ram_page(page_address);
    }
    const uint8_t* table_page_data(uint32_t page_address) override
    {
        return own(page_address) ? nullptr : memory_.watched_ram_page(page_address);
    }

private:
    // Unsigned subtraction makes an address below a base wrap to a large value, so one comparison
    // per window checks both bounds: with registers_ at 0xE0000000, 0xDFFFFFFF gives 0xFFFFFFFF
    // and is not owned.
    bool own(uint32_t physical) const
    {
        return (physical - registers_) < REGISTER_WINDOW_SIZE || (physical - aperture_) < APERTURE_SIZE;
    }
    static constexpr uint32_t REGISTER_WINDOW_SIZE = 0x80000;
    physical_memory& memory_;
    uint32_t registers_;
    uint32_t aperture_;
};

class register_window : public memory_device {
public:
    explicit register_window(std::shared_ptr<graphics_device> device) : device_(std::move(device)) {}
    uint32_t read(uint32_t offset, unsigned size) override { return device_->read_register(offset, size); }
    // The device's register writer takes the value before the size, unlike write_aperture.
    void write(uint32_t offset, unsigned size, uint32_t value) override { device_->write_register(offset, value, size); }

private:
    std::shared_ptr<graphics_device> device_;
};

class aperture_window : public memory_device {
public:
    explicit aperture_window(std::shared_ptr<graphics_device> device) : device_(std::move(device)) {}
    uint32_t read(uint32_t offset, unsigned size) override { return device_->read_aperture(offset, size); }
    void write(uint32_t offset, unsigned size, uint32_t value) override { device_->write_aperture(offset, size, value); }
    bool direct(uint32_t page_offset, direct_page& out) override { return device_->direct_aperture_page(page_offset, out); }

private:
    std::shared_ptr<graphics_device> device_;
};

// Weak pointers keep the registry from holding a device alive, and every call erases expired
// entries before handing out the map.
std::map<const machine*, std::weak_ptr<graphics_device>>& installed()
{
    static std::map<const machine*, std::weak_ptr<graphics_device>> devices;
    for (auto it = devices.begin(); it != devices.end();)
        it = it->second.expired() ? devices.erase(it) : std::next(it);
    return devices;
}

} // namespace

bool parse_ring_mode(const std::string& name, ring_mode& mode)
{
    static const std::map<std::string, ring_mode> names = {
        {"normal", ring_mode::normal}, {"deferred", ring_mode::deferred}, {"hung", ring_mode::hung},
        {"busy", ring_mode::busy}, {"no_marker", ring_mode::no_marker}, {"stall", ring_mode::stall},
    };
    auto it = names.find(name);
    if (it == names.end())
        return false;
    mode = it->second;
    return true;
}

std::shared_ptr<graphics_device> install_graphics(machine& m, const graphics_config& settings)
{
    pci_function* gfx = m.pci().find(0, 2, 0);
    if (gfx == nullptr)
        return nullptr;
    graphics_config config = settings;
    // Masking clears the low 19, 27 and 20 bits, aligning the bases to the 512 KB register window,
    // the 128 MB aperture and 1 MB.
    config.register_base = gfx->get(0x10, 4) & 0xFFF80000;
    config.aperture_base = gfx->get(0x18, 4) & 0xF8000000;
    config.gtt_window_base = gfx->get(0x1C, 4) & 0xFFF00000;
    // For example, extended_kb 31744 puts the top 0x1F00000 bytes above extended_base.
    const uint32_t ram_top = machine_options::extended_base + m.options().extended_kb * 1024u;
    config.stolen_base = ram_top;   // the firmware takes the memory above what DOS sees
    // Plain RAM whose pages are allocated as they are first used.
    if (const uint32_t stolen = stolen_bytes_for_code(config.stolen_code); stolen != 0)
        m.memory().add_ram(config.stolen_base, stolen, "graphics stolen memory");

    auto memory = std::make_shared<machine_memory>(m.memory(), config.register_base, config.aperture_base);
    // The deleter owns a copy of `memory`, so the machine_memory the device holds by reference
    // outlives it; the clock callback captures the machine by reference and multiplies
    // milliseconds by 1000.
    auto device = std::shared_ptr<graphics_device>(
        new graphics_device(config, *memory, [&m](uint32_t ms) { m.clock().advance_by(uint64_t{ms} * 1000); }),
        [memory](graphics_device* d) { delete d; });
    device->report_changes_to(&m.changes());
    m.memory().attach(config.register_base, 0x80000, std::make_shared<register_window>(device), "graphics registers");
    m.memory().attach(config.aperture_base, APERTURE_SIZE, std::make_shared<aperture_window>(device), "graphics aperture");

    // Bits 7:4 take the code, e.g. stolen_code 4 gives 0x40; bits of the code above bit 3 are
    // dropped.
    uint16_t control = static_cast<uint16_t>((config.stolen_code & 0xF) << 4);
    if (pci_function* bridge = m.pci().find(0, 0, 0)) {
        const uint16_t old = static_cast<uint16_t>(bridge->get(GRAPHICS_CONTROL, 2));
        // Of the bridge's old value only bit 1 survives, so a disabled bit set by the config-file
        // overload stays; every other bit is replaced.
        control |= old & IGD_DISABLED_BIT;
        bridge->set(GRAPHICS_CONTROL, 2, control);
    }
    gfx->set(GRAPHICS_STOLEN_MIRROR, 1, control & 0xF0);
    installed()[&m] = device;
    return device;
}

void install_graphics(machine& m, config& settings)
{
    graphics_config config;
    if (auto v = settings.take_number("graphics.stolen_code", 0, 15))
        config.stolen_code = static_cast<uint8_t>(*v);
    if (auto v = settings.take_flag("graphics.firmware_translation"))
        config.firmware_translation = *v;
    if (auto v = settings.take("graphics.ring_mode")) {
        // An unknown name records an error and keeps the default mode; installation still goes on.
        if (!parse_ring_mode(*v, config.mode))
            settings.add_error("graphics.ring_mode", "expected normal, deferred, hung, busy, no_marker or stall");
    }
    if (auto v = settings.take_number("graphics.unsupported_rings", 0, 7))
        config.unsupported_rings = static_cast<uint8_t>(*v);
    if (auto v = settings.take_number("graphics.stall_ms", 1, 3600000))
        config.stall_ms = static_cast<uint32_t>(*v);
    bool integrated = true;
    if (auto v = settings.take_flag("graphics.integrated"))
        integrated = *v;
    // Set before the install call, which keeps this bit when it rewrites 0x50; integrated on never
    // clears a bit already set.
    if (pci_function* bridge = m.pci().find(0, 0, 0); bridge && !integrated)
        bridge->set(GRAPHICS_CONTROL, 2, bridge->get(GRAPHICS_CONTROL, 2) | IGD_DISABLED_BIT);
    install_graphics(m, config);
}

// The shared_ptr from lock is released on return, so the raw pointer stays valid only while
// something else, such as the attached windows, holds the device.
graphics_device* graphics_of(const machine& m)
{
    auto& devices = installed();
    auto it = devices.find(&m);
    if (it == devices.end())
        return nullptr;
    auto device = it->second.lock();
    return device.get();
}

} // namespace sim
