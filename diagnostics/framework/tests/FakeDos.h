/*
 * Implements every dos::backend service for the framework tests. Memory and port reads give
 * all-ones and writes are dropped. The DPMI services fail, except the real-mode interrupt.
 * clock_ms stays at 0 and delay_ms does nothing. Only int 21h is answered: each AX is recorded,
 * function 3301h sets break checking, and the keyboard status call reports queued keys and can
 * raise the break once. Tests set ticks, keys and ctrl_c_pending directly and read the counters
 * afterwards.
 */
#pragma once
// A DOS backend for framework tests: the BIOS tick count is whatever the test sets, the
// keyboard types the keys the test queues, the date is fixed, and a DOS keyboard-status
// call can deliver Ctrl-C as the break signal. Every other service answers as absent.

#include "host/dos/Backend.h"
#include "host/dos/Break.h"
#include "host/dos/Memory.h"

#include <deque>
#include <vector>

class FakeDos : public dos::backend {
public:
    // Returned only for a 32-bit read of dos::bios_tick_address, so a test moves the run's clock
    // by assigning it.
    std::uint32_t ticks = 0;
    // Consumed front first by read_key; key_available and the status call's AL report whether it
    // is empty.
    std::deque<int> keys;
    // The next keyboard-status call (int 21h, AH=0Bh) with break checking on sees Ctrl-C.
    bool ctrl_c_pending = false;
    bool break_checking = false;
    int keyboard_checks = 0;
    std::vector<std::uint16_t> dos_calls; // AX of every int 21h

    std::uint8_t read8(std::uint32_t) override { return 0xFF; }
    std::uint16_t read16(std::uint32_t) override { return 0xFFFF; }
    std::uint32_t read32(std::uint32_t linear) override
    {
        // Any other 32-bit read gives 0xFFFFFFFF, like the 8- and 16-bit reads.
        return linear == dos::bios_tick_address ? ticks : 0xFFFFFFFFu;
    }
    void write8(std::uint32_t, std::uint8_t) override {}
    void write16(std::uint32_t, std::uint16_t) override {}
    void write32(std::uint32_t, std::uint32_t) override {}
    void read_block(std::uint32_t, std::span<std::uint8_t> out) override
    {
        for (auto& b : out)
            b = 0xFF;
    }
    void write_block(std::uint32_t, std::span<const std::uint8_t>) override {}

    std::uint32_t in32(std::uint16_t) override { return 0xFFFFFFFFu; }
    void out32(std::uint16_t, std::uint32_t) override {}

    bool interrupts_enabled() override { return interrupts_; }
    void set_interrupts_enabled(bool on) override { interrupts_ = on; }

    dos::cpuid_regs cpuid(std::uint32_t, std::uint32_t) override { return {}; }
    bool read_msr(std::uint32_t, std::uint64_t&) override { return false; }
    std::uint64_t read_tsc() override { return 0; }
    void write_back_invalidate_caches() override {}

    bool dpmi_alloc_ldt_descriptors(std::uint16_t, std::uint16_t&) override { return false; }
    bool dpmi_free_ldt_descriptor(std::uint16_t) override { return false; }
    bool dpmi_set_segment_base(std::uint16_t, std::uint32_t) override { return false; }
    bool dpmi_set_segment_limit(std::uint16_t, std::uint32_t) override { return false; }
    bool dpmi_alloc_dos_memory(std::uint16_t, std::uint16_t&, std::uint16_t&) override { return false; }
    bool dpmi_free_dos_memory(std::uint16_t) override { return false; }
    bool dpmi_simulate_real_mode_interrupt(std::uint8_t vector, dos::rm_registers& regs) override
    {
        // Any other vector reports failure and is not recorded.
        if (vector != 0x21)
            return false;
        dos_calls.push_back(regs.ax());
        // Only AX=3301h changes break checking: a non-zero DL turns it on and zero turns it off.
        // install_break_handler(1, …) passes DL=1.
        if (regs.ax() == 0x3301)
            break_checking = regs.dl() != 0;
        if (regs.ah() == 0x0B) {
            ++keyboard_checks;
            // AL is FFh when a key is queued and 00h when none is.
            regs.set_al(keys.empty() ? 0x00 : 0xFF);
            if (ctrl_c_pending && break_checking) {
                // The flag is cleared before the break is raised, so one setting delivers exactly
                // one Ctrl-C, and only while break checking is on.
                ctrl_c_pending = false;
                dos::raise_break(dos::signal_interrupt);
            }
        }
        // Every int 21h call reports success, whatever AX holds.
        return true;
    }
    bool dpmi_get_version(dos::dpmi_version&) override { return false; }
    bool dpmi_alloc_memory(std::uint32_t, std::uint32_t&) override { return false; }
    bool dpmi_free_memory(std::uint32_t) override { return false; }
    bool dpmi_lock_linear_region(std::uint32_t, std::uint32_t) override { return false; }
    bool dpmi_unlock_linear_region(std::uint32_t, std::uint32_t) override { return false; }
    bool dpmi_map_physical(std::uint32_t, std::uint32_t, std::uint32_t&) override { return false; }
    bool dpmi_unmap_physical(std::uint32_t) override { return false; }

    std::uint32_t clock_ms() override { return 0; }
    void delay_ms(std::uint32_t) override {}
    // A fixed local time, so dated text in the log is the same on every run.
    dos::date_time local_time() override
    {
        dos::date_time t;
        t.year = 2024;
        t.month = 1;
        t.day = 3;
        t.hour = 14;
        t.minute = 5;
        t.second = 9;
        t.weekday = 3;
        return t;
    }

    bool key_available() override { return !keys.empty(); }
    int read_key() override
    {
        // An empty queue reads as key 0 instead of waiting.
        if (keys.empty())
            return 0;
        const int key = keys.front();
        keys.pop_front();
        return key;
    }

    bool open_read(const char*, std::uint16_t&) override { return false; }
    bool close(std::uint16_t) override { return false; }

private:
    // Starts true and changes only through set_interrupts_enabled.
    bool interrupts_ = true;
};
