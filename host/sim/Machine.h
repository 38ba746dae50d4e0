#pragma once
// The simulated PC: the default backend behind host/dos. It owns the parts below and
// offers each to device models and tests:
//   clock()     VirtualClock.h      integer microseconds, timed events, date and time
//   memory()    PhysicalMemory.h    RAM, ROM and device windows by physical address
//   space()     AddressSpace.h      linear -> physical (identity ranges, DPMI mappings)
//   ports()     IoPorts.h           I/O port handlers
//   pci()       PciBus.h            configuration spaces, mechanism #1, the MMCFG window
//   dpmi()      DpmiHost.h          descriptors, DOS blocks, memory blocks, locks, faults
//   services()  RealModeServices.h  real-mode interrupt handlers (int 10h, int 21h ...)
//   cpu()       CpuModel.h          CPUID, MSRs, TSC, interrupt flag, WBINVD count
//   keys()      Keyboard.h          the key script and default key
//   dos()       DosServices.h       DOS answers and handles
//   strays()    StrayLog.h          accesses nothing answered
//   part<T>()                       parts that device files add (VideoModes.h ...)
//
// Physical map of a new machine: conventional RAM from 0 (640 KiB by default, with the
// BIOS data area whose tick count at 0x46C follows the clock), the colour text screen
// (32 KiB RAM at 0xB8000), the option-ROM region (ROM, 0xC0000-0xDFFFF), and extended
// RAM from 0x100000 (64 MiB by default) from which DPMI memory blocks come. The first
// megabyte and extended RAM are identity-mapped. Device models attach their windows to
// memory() and their ports to ports().

#include "host/dos/Backend.h"
#include "host/sim/AddressSpace.h"
#include "host/sim/ChangeEpoch.h"
#include "host/sim/CpuModel.h"
#include "host/sim/DirectPageCache.h"
#include "host/sim/DosServices.h"
#include "host/sim/DpmiHost.h"
#include "host/sim/IoPorts.h"
#include "host/sim/Keyboard.h"
#include "host/sim/PciBus.h"
#include "host/sim/PhysicalMemory.h"
#include "host/sim/RealModeServices.h"
#include "host/sim/StrayLog.h"
#include "host/sim/VirtualClock.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace sim {

struct machine_options {
    uint32_t conventional_kb = 640;        // at most 640
    uint32_t extended_kb = 64 * 1024;      // at most 1 GiB - 1 MiB
    static constexpr uint32_t text_screen = 0xB8000;
    static constexpr uint32_t text_screen_size = 0x8000;
    static constexpr uint32_t option_rom = 0xC0000;
    static constexpr uint32_t option_rom_size = 0x20000;
    static constexpr uint32_t extended_base = 0x100000;
};

class machine : public dos::backend {
public:
    explicit machine(const machine_options& options = {});
    ~machine() override;

    virtual_clock& clock() { return clock_; }
    physical_memory& memory() { return memory_; }
    address_space& space() { return space_; }
    io_ports& ports() { return ports_; }
    pci_bus& pci() { return pci_; }
    dpmi_host& dpmi() { return dpmi_; }
    real_mode_services& services() { return services_; }
    cpu_model& cpu() { return cpu_; }
    keyboard& keys() { return keys_; }
    dos_services& dos() { return dos_; }
    stray_log& strays() { return strays_; }
    const machine_options& options() const { return options_; }
    // Rises on every change that the direct windows handed to host/dos depend on
    // (ChangeEpoch.h); device models report theirs here.
    change_epoch& changes() { return epoch_; }

    // Parts that device files add (a video BIOS state, a graphics device), one per type,
    // so that other files and tests find them: `add_part(std::make_shared<T>(...))`,
    // `part<T>()` (null when absent).
    template <class T>
    T& add_part(std::shared_ptr<T> p) {
        T& ref = *p;
        parts_[std::type_index(typeid(T))] = std::move(p);
        return ref;
    }
    template <class T>
    T* part() {
        auto it = parts_.find(std::type_index(typeid(T)));
        return it == parts_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Runs `hook` when the program ends through its normal exit (dos::exit_program), before
    // the statics' destructors; an abnormal end (dos::exit_program_abnormally), an abort or
    // a machine that goes without the program's exit runs none. A hook gets the status the
    // program ends with so far and returns the one it ends with (the same, unless the hook
    // finds that the end cannot be kept as asked).
    void on_program_exit(std::function<int(int code)> hook) { exit_hooks_.push_back(std::move(hook)); }

    // The files around the run that nothing the machine writes may replace (RunFiles.h):
    // the ones it read to come up, each noted by the key that names it as it is read, and
    // the program's own, as the program last told them.
    void note_input_file(std::string what, std::string path) {
        input_files_.push_back({std::move(what), std::move(path)});
    }
    const std::vector<dos::run_file>& program_files() const { return program_files_; }

    // dos::backend
    bool open_direct_window(uint32_t linear_page, dos::direct_window& out) override;
    uint8_t read8(uint32_t linear) override;
    uint16_t read16(uint32_t linear) override;
    uint32_t read32(uint32_t linear) override;
    void write8(uint32_t linear, uint8_t value) override;
    void write16(uint32_t linear, uint16_t value) override;
    void write32(uint32_t linear, uint32_t value) override;
    void read_block(uint32_t linear, std::span<uint8_t> out) override;
    void write_block(uint32_t linear, std::span<const uint8_t> in) override;
    uint32_t in32(uint16_t port) override;
    void out32(uint16_t port, uint32_t value) override;
    bool interrupts_enabled() override;
    void set_interrupts_enabled(bool on) override;
    dos::cpuid_regs cpuid(uint32_t leaf, uint32_t subleaf) override;
    bool read_msr(uint32_t index, uint64_t& value) override;
    uint64_t read_tsc() override;
    void write_back_invalidate_caches() override;
    bool dpmi_alloc_ldt_descriptors(uint16_t count, uint16_t& first_selector) override;
    bool dpmi_free_ldt_descriptor(uint16_t selector) override;
    bool dpmi_set_segment_base(uint16_t selector, uint32_t linear_base) override;
    bool dpmi_set_segment_limit(uint16_t selector, uint32_t limit) override;
    bool dpmi_alloc_dos_memory(uint16_t paragraphs, uint16_t& segment, uint16_t& selector) override;
    bool dpmi_free_dos_memory(uint16_t selector) override;
    bool dpmi_simulate_real_mode_interrupt(uint8_t vector, dos::rm_registers& regs) override;
    bool dpmi_get_version(dos::dpmi_version& version) override;
    bool dpmi_alloc_memory(uint32_t size, uint32_t& linear) override;
    bool dpmi_free_memory(uint32_t linear) override;
    bool dpmi_lock_linear_region(uint32_t linear, uint32_t size) override;
    bool dpmi_unlock_linear_region(uint32_t linear, uint32_t size) override;
    bool dpmi_map_physical(uint32_t physical, uint32_t size, uint32_t& linear) override;
    bool dpmi_unmap_physical(uint32_t linear) override;
    uint32_t clock_ms() override;
    void delay_ms(uint32_t ms) override;
    dos::date_time local_time() override;
    bool key_available() override;
    int read_key() override;
    bool open_read(const char* name, uint16_t& handle) override;
    bool close(uint16_t handle) override;
    int program_exit(int code) override;
    std::vector<dos::run_file> input_files() const override { return input_files_; }
    void set_program_files(std::vector<dos::run_file> files) override { program_files_ = std::move(files); }

private:
    uint8_t* direct_bytes(uint32_t linear_page);
    uint32_t read_linear(uint32_t linear, unsigned size);
    void write_linear(uint32_t linear, unsigned size, uint32_t value);
    void refresh_bios_ticks(uint32_t physical, uint64_t size);

    machine_options options_;
    change_epoch epoch_;
    virtual_clock clock_;
    stray_log strays_;
    physical_memory memory_;
    address_space space_;
    io_ports ports_;
    pci_bus pci_;
    dpmi_host dpmi_;
    real_mode_services services_;
    cpu_model cpu_;
    keyboard keys_;
    dos_services dos_;
    direct_page_cache direct_;
    // Before the parts: a part may read them while it goes (the screen dump does).
    std::vector<dos::run_file> input_files_;
    std::vector<dos::run_file> program_files_;
    std::map<std::type_index, std::shared_ptr<void>> parts_;
    std::vector<std::function<int(int)>> exit_hooks_;
};

}  // namespace sim
