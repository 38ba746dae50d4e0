/*
 * Implements the Linux backend's machine on top of the simulated PC. The constructor attaches
 * every PCI function's memory regions below 4 GiB, either as mapped resource windows or as windows
 * that end the run. The overrides then route each access: configuration ports to the sysfs config
 * ports, other ports to /dev/port behind the write gate, processor queries to host_cpu, keys to
 * the terminal keyboard, and interrupt 10h to a refusal. The simulated clock does not move with
 * accesses. It jumps to the host's elapsed steady time whenever the program reads the clock,
 * sleeps, or touches the BIOS tick count.
 */
#include "host/linux/Machine.h"

#include "host/dos/Memory.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace linuxpc {

namespace {

// 256 buses times 32 devices times 8 functions times 4096 bytes gives 0x10000000, which matches
// the offset decoding in config_window.
constexpr uint32_t config_window_size = 0x10000000;
constexpr uint64_t four_gib = 0x100000000ull;
constexpr uint8_t video_bios = 0x10;

// Size 4 is handled apart because shifting 1u by 32 is undefined. Size 2 gives 0xFFFF, size 1
// gives 0xFF.
uint32_t all_ones(unsigned size) { return size == 4 ? 0xFFFFFFFFu : (1u << (8 * size)) - 1; }

dos::date_time host_local_time() {
    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    std::tm parts{};
    localtime_r(&now.tv_sec, &parts);
    // Hundredths of a second come from the nanoseconds: 123456789 ns divided by 10000000 gives 12.
    // Years count from 1900 and months from 0 in struct tm, hence the additions.
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,          parts.tm_hour,
            parts.tm_min,         parts.tm_sec,     int(now.tv_nsec / 10000000), parts.tm_wday};
}

}  // namespace

machine::machine(sysfs_pci pci, std::unique_ptr<write_gate> gate, machine_settings settings)
    : sysfs_(std::move(pci)), gate_(std::move(gate)), config_(sysfs_, *gate_), refuse_(std::move(settings.refuse)),
      machine_ports_(settings.machine_ports), cpu_(std::move(settings.msr_device)),
      started_(std::chrono::steady_clock::now()) {
    // With no step per access, the clock moves only through follow_host_clock.
    clock().set_step_us(0);  // time is the host's: device accesses do not move it
    clock().set_start(host_local_time());
    // The graphics function's regions first, so that a bridge window that spans them
    // (attached later, and refused) does not hide them.
    for (const auto& f : sysfs_.functions())
        if (f.name() == settings.graphics_function) attach_regions(f, settings.graphics_memory_reached, gate_->closed_reason());
    for (const auto& f : sysfs_.functions())
        if (f.name() != settings.graphics_function)
            attach_regions(f, false, f.name() + " is not the graphics device; only the graphics device's memory is read");
}

void machine::attach_regions(const pci_function_entry& f, bool reached, const std::string& reason) {
    for (const auto& r : f.regions) {
        // I/O regions are skipped. So is a region whose end passes 4 GiB, since it cannot sit in
        // the 32-bit linear space: start 0xFFFF0000 with size 0x20000 ends at 0x100010000.
        if (!r.memory || r.start + r.size > four_gib) continue;
        const std::string name = f.name() + " region " + std::to_string(r.index);
        std::shared_ptr<sim::memory_device> window;
        if (reached) {
            // Region index r.index is reached through the file resource<index> in the function's
            // sysfs folder.
            window = std::make_shared<resource_window>(f.folder / ("resource" + std::to_string(r.index)), r.size, *gate_,
                                                       refuse_);
        } else {
            char at[24];
            std::snprintf(at, sizeof at, " at 0x%08X", unsigned(r.start));
            // The name shown in the refusal carries the region's start address, for example "...
            // region 0 at 0xF0000000".
            window = std::make_shared<refused_window>(name + at, reason, refuse_);
        }
        memory().attach(uint32_t(r.start), r.size, std::move(window), name);
    }
}

machine::~machine() {
    if (port_fd_ >= 0) ::close(port_fd_);
}

bool machine::attach_config_window(uint32_t base) {
    // Base 0 means no window. The masked base at most reaches 0xF0000000, whose window ends
    // exactly at 4 GiB and is accepted.
    if (base == 0 || uint64_t{base} + config_window_size > four_gib) return false;
    return memory().attach(base, config_window_size, std::make_shared<config_window>(sysfs_, *gate_),
                           "PCI configuration window (sysfs)");
}

void machine::load_option_rom(std::span<const uint8_t> image) {
    // A longer image is cut to the option ROM size. A shorter one is copied whole.
    const auto bytes = image.first(std::min<size_t>(image.size(), sim::machine_options::option_rom_size));
    memory().load(sim::machine_options::option_rom, bytes);
}

void machine::follow_host_clock() {
    const auto elapsed = std::chrono::steady_clock::now() - started_;
    // Elapsed time since construction, in microseconds, becomes the simulated clock's position.
    clock().advance_to(uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()));
}

void machine::follow_host_clock_for(uint32_t linear, uint64_t size) {
    // Tests whether [linear, linear + size) overlaps the four tick-count bytes. A 2-byte read
    // starting one byte before the tick count overlaps. size is 64-bit, so the end cannot wrap.
    if (linear < dos::bios_tick_address + 4 && linear + size > dos::bios_tick_address) follow_host_clock();
}

uint8_t machine::read8(uint32_t linear) {
    follow_host_clock_for(linear, 1);
    return sim::machine::read8(linear);
}
uint16_t machine::read16(uint32_t linear) {
    follow_host_clock_for(linear, 2);
    return sim::machine::read16(linear);
}
uint32_t machine::read32(uint32_t linear) {
    follow_host_clock_for(linear, 4);
    return sim::machine::read32(linear);
}
void machine::read_block(uint32_t linear, std::span<uint8_t> out) {
    follow_host_clock_for(linear, out.size());
    sim::machine::read_block(linear, out);
}

uint32_t machine::real_in(uint16_t port, unsigned size) {
    if (!gate_->open() || !machine_ports_) return all_ones(size);  // a port read can change a device's state
    // /dev/port is opened on first use and kept until the destructor. If opening fails, each later
    // access tries again. The port number is the file offset.
    if (port_fd_ < 0) port_fd_ = ::open("/dev/port", O_RDWR | O_CLOEXEC);
    uint32_t v = 0;
    if (port_fd_ < 0 || ::pread(port_fd_, &v, size, port) != ssize_t(size)) return all_ones(size);
    return v;
}

void machine::real_out(uint16_t port, unsigned size, uint32_t value) {
    char text[64];
    std::snprintf(text, sizeof text, "I/O port 0x%04X size %u value 0x%08X", port, size, value);
    // The gate sees every port write, even when machine_ports_ then keeps it from the machine.
    if (!gate_->ask(text) || !machine_ports_) return;
    if (port_fd_ < 0) port_fd_ = ::open("/dev/port", O_RDWR | O_CLOEXEC);
    if (port_fd_ < 0 || ::pwrite(port_fd_, &value, size, port) != ssize_t(size))
        refuse_run(refuse_, std::string("cannot write /dev/port: ") + std::strerror(errno));
}

// Only ports 0xCF8-0xCFF go to the configuration emulation; all other ports go to the real ones.
uint32_t machine::in32(uint16_t port) { return config_port(port) ? config_.in(port, 4) : real_in(port, 4); }
void machine::out32(uint16_t port, uint32_t value) {
    config_port(port) ? config_.out(port, 4, value) : real_out(port, 4, value);
}

dos::cpuid_regs machine::cpuid(uint32_t leaf, uint32_t subleaf) { return cpu_.cpuid(leaf, subleaf); }
bool machine::read_msr(uint32_t index, uint64_t& value) {
    // Answered from RDTSC, so this register reads even without the msr device.
    if (index == 0x10) {  // the time-stamp counter
        value = read_tsc();
        return true;
    }
    return cpu_.read_msr(index, value);
}
uint64_t machine::read_tsc() { return cpu_.read_tsc(); }
void machine::write_back_invalidate_caches() {}  // a privileged instruction; the kernel keeps caches coherent

bool machine::dpmi_simulate_real_mode_interrupt(uint8_t vector, dos::rm_registers& regs) {
    // Only interrupt 10h is intercepted; other vectors keep the simulated handling.
    if (vector != video_bios) return sim::machine::dpmi_simulate_real_mode_interrupt(vector, regs);
    // The function number is AX, the low 16 bits of EAX.
    const uint16_t function = uint16_t(regs.eax);
    // insert() reports a new element only the first time, so each function is named once however
    // often it is called.
    if (refused_bios_functions_.insert(function).second)
        std::fprintf(stderr, "praxotek: video BIOS call refused: interrupt 10h AX=%04Xh (the Linux backend runs no video BIOS)\n",
                     function);
    return true;  // the registers come back as they went: the function is not supported
}

uint32_t machine::clock_ms() {
    follow_host_clock();
    return sim::machine::clock_ms();
}
void machine::delay_ms(uint32_t ms) {
    // The real sleep comes first, so the clock read afterwards includes it.
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    follow_host_clock();
}
dos::date_time machine::local_time() {
    follow_host_clock();
    return sim::machine::local_time();
}
bool machine::key_available() { return terminal_.key_available(); }
// terminal_ is built with its default descriptor 0, so keys come from standard input.
int machine::read_key() { return terminal_.read_key(); }

}  // namespace linuxpc
