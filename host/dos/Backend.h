#pragma once
// The seam between the DOS program and the machine it runs on. Every service the program
// used (flat memory, I/O ports, the interrupt flag, DPMI, real-mode interrupts, the clock,
// the keyboard, DOS files, the processor's own instructions) is one operation of
// `dos::backend`. The program reaches them through the free functions of host/dos
// (Memory.h, Ports.h, Cpu.h, Dpmi.h, Clock.h, Keyboard.h, Files.h), which call the
// installed backend.
//
// Addresses are linear addresses of the program's 32-bit flat address space: the first
// megabyte and DPMI memory blocks are identity-mapped (linear = physical); a physical
// range mapped with DPMI 0800h is reached at the linear base that the mapping returned,
// which differs from its physical address.
//
// Exactly one backend is installed at a time (`install_backend`); tests install their own
// and restore the previous one with `scoped_backend`. The simulated PC of host/sim is the
// default backend (sim::install_default_machine); host/linux runs the program on a real
// Linux PC when PRAXOTEK_BACKEND=linux chooses it.

#include "host/dos/RealModeRegisters.h"
#include "host/dos/RunFiles.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace dos {

// The four registers that CPUID returns.
struct cpuid_regs {
    uint32_t eax = 0;
    uint32_t ebx = 0;
    uint32_t ecx = 0;
    uint32_t edx = 0;
};

// Local date and time of day as the run time reports it.
struct date_time {
    int year = 0;        // e.g. 2024
    int month = 0;       // 1-12
    int day = 0;         // 1-31
    int hour = 0;        // 0-23
    int minute = 0;      // 0-59
    int second = 0;      // 0-59
    int hundredths = 0;  // 0-99
    int weekday = 0;     // 0 = Sunday
};

// The answer of DPMI 0400h (get version).
struct dpmi_version {
    uint8_t major = 0;
    uint8_t minor = 0;
    uint16_t flags = 0;  // bit 0: 32-bit host, bit 1: real mode reflected, bit 2: virtual memory
    uint8_t processor = 0;
    uint8_t master_pic = 0;
    uint8_t slave_pic = 0;
};

// A page of flat memory that the accessors of Memory.h reach straight in its host bytes,
// without a call per access, for as long as nothing it depends on has changed
// (backend::open_direct_window). Only host/dos holds it; the program never sees host bytes.
// The backend calls drop_direct_windows() on every change that could alter what an access
// to a page it handed out does (a mapping, a region, an injected fault, the page's
// translation, the page's memory going away).
struct direct_window {
    uint8_t* bytes = nullptr;  // the page's 4 KiB, aligned to at least 4 bytes
    // A page whose accesses count on the backend's clock: each access adds *step to *clock,
    // and is made through the window only while the sum stays below *deadline (when the
    // backend has work due); otherwise it goes through the backend. Null: no clock.
    uint64_t* clock = nullptr;
    const uint64_t* step = nullptr;
    const uint64_t* deadline = nullptr;
};

class backend {
public:
    virtual ~backend() = default;

    // The linear page `linear_page` (4 KiB aligned) as a direct window, when every access
    // to it would only read or write its bytes (plain memory, or memory behind a device
    // that adds nothing to the access but a clock step); false sends each access through
    // the calls below. A backend offers none unless it says otherwise.
    virtual bool open_direct_window(uint32_t /*linear_page*/, direct_window& /*out*/) { return false; }

    // Flat memory, by linear address. An address that nothing answers reads all ones and
    // drops writes; a backend records such accesses but never fails on them.
    virtual uint8_t read8(uint32_t linear) = 0;
    virtual uint16_t read16(uint32_t linear) = 0;
    virtual uint32_t read32(uint32_t linear) = 0;
    virtual void write8(uint32_t linear, uint8_t value) = 0;
    virtual void write16(uint32_t linear, uint16_t value) = 0;
    virtual void write32(uint32_t linear, uint32_t value) = 0;
    virtual void read_block(uint32_t linear, std::span<uint8_t> out) = 0;
    virtual void write_block(uint32_t linear, std::span<const uint8_t> in) = 0;

    // I/O ports.
    virtual uint32_t in32(uint16_t port) = 0;
    virtual void out32(uint16_t port, uint32_t value) = 0;

    // The processor's interrupt flag.
    virtual bool interrupts_enabled() = 0;
    virtual void set_interrupts_enabled(bool on) = 0;

    // The processor's own instructions. `read_msr` returns false when the register does
    // not exist (the instruction would fault).
    virtual cpuid_regs cpuid(uint32_t leaf, uint32_t subleaf) = 0;
    virtual bool read_msr(uint32_t index, uint64_t& value) = 0;
    virtual uint64_t read_tsc() = 0;
    virtual void write_back_invalidate_caches() = 0;

    // DPMI host services; each returns true when the host returned with carry clear.
    virtual bool dpmi_alloc_ldt_descriptors(uint16_t count, uint16_t& first_selector) = 0;  // 0000h
    virtual bool dpmi_free_ldt_descriptor(uint16_t selector) = 0;                           // 0001h
    virtual bool dpmi_set_segment_base(uint16_t selector, uint32_t linear_base) = 0;        // 0007h
    virtual bool dpmi_set_segment_limit(uint16_t selector, uint32_t limit) = 0;             // 0008h
    virtual bool dpmi_alloc_dos_memory(uint16_t paragraphs, uint16_t& segment,
                                       uint16_t& selector) = 0;                             // 0100h
    virtual bool dpmi_free_dos_memory(uint16_t selector) = 0;                               // 0101h
    virtual bool dpmi_simulate_real_mode_interrupt(uint8_t vector, rm_registers& regs) = 0;  // 0300h
    virtual bool dpmi_get_version(dpmi_version& version) = 0;                               // 0400h
    virtual bool dpmi_alloc_memory(uint32_t size, uint32_t& linear) = 0;                    // 0501h
    virtual bool dpmi_free_memory(uint32_t linear) = 0;                                     // 0502h
    virtual bool dpmi_lock_linear_region(uint32_t linear, uint32_t size) = 0;               // 0600h
    virtual bool dpmi_unlock_linear_region(uint32_t linear, uint32_t size) = 0;             // 0601h
    virtual bool dpmi_map_physical(uint32_t physical, uint32_t size, uint32_t& linear) = 0;  // 0800h
    virtual bool dpmi_unmap_physical(uint32_t linear) = 0;                                  // 0801h

    // The run time's clock in milliseconds since program start, a wait, and the local date
    // and time of day.
    virtual uint32_t clock_ms() = 0;
    virtual void delay_ms(uint32_t ms) = 0;
    virtual date_time local_time() = 0;

    // The keyboard: whether a key waits, and a key read without echo (waits for a key).
    virtual bool key_available() = 0;
    virtual int read_key() = 0;

    // DOS files by name, opened for reading (device names such as "EMMXXXX0" included);
    // a handle is a small non-negative number.
    virtual bool open_read(const char* name, uint16_t& handle) = 0;
    virtual bool close(uint16_t handle) = 0;

    // The program ends through its normal exit (exit_program, Exit.h) with `code`; called
    // once, before the statics' destructors run. An abnormal end or an abort never calls it.
    // Returns the status the program ends with: `code`, or refused_file_exit_code (Exit.h)
    // when a file the backend writes at the end is not the runner's own.
    virtual int program_exit(int code) { return code; }

    // The files the machine read to come up (RunFiles.h); none by default.
    virtual std::vector<run_file> input_files() const { return {}; }
    // The program's own files, as far as it knows them (RunFiles.h); a backend that writes
    // a file of its own replaces none of them.
    virtual void set_program_files(std::vector<run_file> /*files*/) {}
};

// Drops every direct window the accessors hold, so that the next access to each page goes
// through the backend (which may hand the page out again). Cheap: a backend calls it on
// every change a window depends on.
void drop_direct_windows();

// Installs a backend and returns the one installed before (null if none); the accessors'
// direct windows are dropped.
std::unique_ptr<backend> install_backend(std::unique_ptr<backend> next);
// The installed backend; throws std::logic_error when none is installed.
backend& current_backend();
bool backend_installed();

// Installs a backend for a scope and puts the previous one back at its end.
class scoped_backend {
public:
    explicit scoped_backend(std::unique_ptr<backend> next);
    ~scoped_backend();
    scoped_backend(const scoped_backend&) = delete;
    scoped_backend& operator=(const scoped_backend&) = delete;
    backend& get() { return current_backend(); }

private:
    std::unique_ptr<backend> previous_;
};

}  // namespace dos
