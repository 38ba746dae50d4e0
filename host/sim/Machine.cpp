/*
 * Routes the dos::backend calls to the simulated parts. A linear access first tries a cached
 * direct host page. Otherwise it goes through the address space's translation to physical memory,
 * and an untranslated address is logged as a stray and read as all ones. Accesses that touch
 * physical addresses below 0x500 refresh the BIOS tick count from the clock first. Each DPMI call
 * must pass call_allowed for its function number before the DPMI host acts. The constructor caps
 * the sizes, lays out RAM, the screen, the ROM and the identity mappings, and sizes the DPMI
 * arenas from the capped values.
 */
#include "host/sim/Machine.h"

#include "base/ByteOrder.h"
#include "host/dos/Memory.h"

#include <algorithm>
#include <cstring>

namespace sim {

namespace {
// DPMI function numbers, for fault injection and counts.
constexpr uint16_t f_alloc_ldt = 0x0000, f_free_ldt = 0x0001, f_set_base = 0x0007, f_set_limit = 0x0008,
                   f_alloc_dos = 0x0100, f_free_dos = 0x0101, f_real_mode_int = 0x0300, f_version = 0x0400,
                   f_alloc_mem = 0x0501, f_free_mem = 0x0502, f_lock = 0x0600, f_unlock = 0x0601,
                   f_map = 0x0800, f_unmap = 0x0801;
// For size 4, shifting 1u by 32 would be undefined in C++, so the full word is spelled out; size 2
// gives (1 << 16) - 1 = 0xFFFF.
constexpr uint32_t all_ones(unsigned size) { return size == 4 ? 0xFFFFFFFFu : (1u << (8 * size)) - 1; }
}  // namespace

machine::machine(const machine_options& options)
    : options_(options),
      memory_(clock_, strays_),
      ports_(clock_, strays_),
      pci_(ports_, memory_),
      dpmi_(space_),
      dos_(clock_, keys_) {
    // Both report into the same epoch, so a change to a mapping or to a memory region raises the
    // counter that the direct windows handed to host/dos depend on.
    memory_.report_changes_to(&epoch_);
    space_.report_changes_to(&epoch_);
    // The caps come before anything is sized, since the RAM regions, identity mapping and arenas
    // below all read options_; a request of 1000 KiB conventional gives 640 KiB.
    options_.conventional_kb = std::min<uint32_t>(options_.conventional_kb, 640);
    options_.extended_kb = std::min<uint32_t>(options_.extended_kb, 1023 * 1024);
    // A zero size adds no region at all rather than an empty one.
    if (options_.conventional_kb > 0) memory_.add_ram(0, uint64_t{options_.conventional_kb} * 1024, "conventional RAM");
    memory_.add_ram(options_.text_screen, options_.text_screen_size, "colour text screen");
    memory_.add_rom(options_.option_rom, options_.option_rom_size, "option ROM");
    if (options_.extended_kb > 0)
        memory_.add_ram(options_.extended_base, uint64_t{options_.extended_kb} * 1024, "extended RAM");
    // The whole first megabyte is identity-mapped whatever conventional_kb is, so the screen at
    // 0xB8000 and the ROM at 0xC0000 stay reachable by linear address.
    space_.add_identity(0, 0x100000);
    space_.add_identity(options_.extended_base, uint64_t{options_.extended_kb} * 1024);
    // conventional_kb * 64 counts the conventional RAM in 16-byte units; 640 KiB gives 40960.
    dpmi_.set_dos_arena(0x2000, options_.conventional_kb * 64);
    dpmi_.set_memory_arena(options_.extended_base, uint64_t{options_.extended_kb} * 1024);
    dos_.install(services_);
}

machine::~machine() = default;

void machine::refresh_bios_ticks(uint32_t physical, uint64_t size) {
    constexpr uint32_t at = dos::bios_tick_address;
    // The test is for overlap of [physical, physical + size) with the four tick bytes. A one-byte
    // read at at + 3 overlaps (at + 3 < at + 4 and at + 4 > at), while a read ending at at does
    // not. Only an overlapping access steps the clock and stores the count little-endian.
    if (physical < at + 4 && physical + size > at) {
        clock_.tick();
        uint32_t ticks = clock_.bios_ticks();
        uint8_t bytes[4];
        WriteLe32(bytes, ticks);
        memory_.load(at, bytes);
    }
}

// The host bytes of a linear page that plain memory or a device's direct page backs, or
// null. The first physical page (the BIOS data area with its tick count) is never direct.
uint8_t* machine::direct_bytes(uint32_t linear_page) {
    // Both generations go to the cache, so entries taken before a mapping or memory change can be
    // told from current ones.
    const direct_page_cache::generations now{space_.generation(), memory_.generation()};
    bool device = false;
    uint8_t* data = direct_.find(linear_page, now, device);
    if (data == nullptr) {
        auto t = space_.translate(linear_page, 4096);
        // The page must translate as one contiguous 4 KiB run at or above physical 0x1000.
        // Otherwise null sends the caller down the translated path, which keeps the tick refresh
        // for the BIOS data area.
        if (!t || t->contiguous < 4096 || t->physical < 0x1000) return nullptr;
        direct_page page;
        if (!memory_.direct(t->physical, page, device)) return nullptr;
        direct_.fill(linear_page, now, page, device);
        data = page.data;
    }
    // A device's page costs one clock step per access, whether it came from the cache or was just
    // looked up, since find reports device too.
    if (device) clock_.tick();
    return data;
}

// The same pages as direct_bytes, handed to host/dos's accessors: the machine's change
// epoch drops the windows on every change they depend on, and a device's page counts each
// access on the clock.
bool machine::open_direct_window(uint32_t linear_page, dos::direct_window& out) {
    // Unlike direct_bytes this consults no cache and steps no clock itself; for a device's page it
    // hands out the clock's counting words so that host/dos can count the accesses.
    auto t = space_.translate(linear_page, 4096);
    if (!t || t->contiguous < 4096 || t->physical < 0x1000) return false;
    direct_page page;
    bool device = false;
    if (!memory_.direct(t->physical, page, device)) return false;
    // Reset first, so a plain-memory window carries no clock words from an earlier use of out.
    out = dos::direct_window{};
    out.bytes = page.data;
    if (device) {
        const virtual_clock::counting_words clock = clock_.counting();
        out.clock = clock.now_us;
        out.step = clock.step_us;
        out.deadline = clock.next_due_us;
    }
    return true;
}

uint32_t machine::read_linear(uint32_t linear, unsigned size) {
    // The fast path applies only when the access stays within one page: a 4-byte read at offset
    // 0xFFE spans 0xFFE to 0x1001 and falls through to translation.
    if ((linear & 0xFFF) + size <= 0x1000) {
        if (const uint8_t* data = direct_bytes(linear & ~0xFFFu)) {
            const uint8_t* at = data + (linear & 0xFFF);
            if (size == 4) return ReadLe32(at);
            return size == 2 ? ReadLe16(at) : at[0];
        }
    }
    auto t = space_.translate(linear, size);
    if (!t) {
        strays_.record(stray_access::space::linear, linear, size, false, 0);
        return all_ones(size);
    }
    // A translated run shorter than size splits the access into byte reads, each translated on its
    // own and assembled little-endian, byte i shifted by 8 * i.
    if (t->contiguous < size) {
        uint32_t v = 0;
        for (unsigned i = 0; i < size; ++i) v |= read_linear(linear + i, 1) << (8 * i);
        return v;
    }
    // Reads here may land in the BIOS data area, which is never a direct page, so the tick bytes
    // are refreshed before memory answers.
    if (t->physical < 0x500) refresh_bios_ticks(t->physical, size);
    return memory_.read(t->physical, size);
}

// Mirrors read_linear, but a write never refreshes the tick count, and an unmapped write is logged
// with its value and dropped.
void machine::write_linear(uint32_t linear, unsigned size, uint32_t value) {
    if ((linear & 0xFFF) + size <= 0x1000) {
        if (uint8_t* data = direct_bytes(linear & ~0xFFFu)) {
            uint8_t* at = data + (linear & 0xFFF);
            if (size == 4) WriteLe32(at, value);
            else if (size == 2) WriteLe16(at, uint16_t(value));
            else at[0] = uint8_t(value);
            return;
        }
    }
    auto t = space_.translate(linear, size);
    if (!t) {
        strays_.record(stray_access::space::linear, linear, size, true, value);
        return;
    }
    if (t->contiguous < size) {
        // Byte i of value goes to linear + i, so a split write keeps the little-endian order of a
        // whole one.
        for (unsigned i = 0; i < size; ++i) write_linear(linear + i, 1, (value >> (8 * i)) & 0xFF);
        return;
    }
    memory_.write(t->physical, size, value);
}

uint8_t machine::read8(uint32_t linear) { return static_cast<uint8_t>(read_linear(linear, 1)); }
uint16_t machine::read16(uint32_t linear) { return static_cast<uint16_t>(read_linear(linear, 2)); }
uint32_t machine::read32(uint32_t linear) { return read_linear(linear, 4); }
void machine::write8(uint32_t linear, uint8_t value) { write_linear(linear, 1, value); }
void machine::write16(uint32_t linear, uint16_t value) { write_linear(linear, 2, value); }
void machine::write32(uint32_t linear, uint32_t value) { write_linear(linear, 4, value); }

void machine::read_block(uint32_t linear, std::span<uint8_t> out) {
    size_t i = 0;
    while (i < out.size()) {
        uint32_t a = linear + static_cast<uint32_t>(i);
        // Copying goes page by page: 0x10 bytes from linear 0x1FF8 take 0x1000 - 0xFF8 = 8 bytes
        // from the first page and 8 from the next.
        size_t in_page = std::min<size_t>(out.size() - i, 0x1000 - (a & 0xFFF));
        if (const uint8_t* data = direct_bytes(a & ~0xFFFu)) {
            std::memcpy(out.data() + i, data + (a & 0xFFF), in_page);
            i += in_page;
            continue;
        }
        auto t = space_.translate(a, in_page);
        // An unmapped address advances by a single byte. The byte reads 0xFF and is logged as a
        // one-byte stray, so an unmapped stretch is logged byte by byte.
        if (!t) {
            strays_.record(stray_access::space::linear, a, 1, false, 0);
            out[i++] = 0xFF;
            continue;
        }
        // The n bytes from t->physical are physically contiguous, so one memory call copies them,
        // after the same tick refresh as read_linear.
        size_t n = static_cast<size_t>(t->contiguous);
        if (t->physical < 0x500) refresh_bios_ticks(t->physical, n);
        memory_.read_block(t->physical, out.subspan(i, n));
        i += n;
    }
}

// Works like read_block without the tick refresh; each unmapped byte is logged with its value and
// skipped.
void machine::write_block(uint32_t linear, std::span<const uint8_t> in) {
    size_t i = 0;
    while (i < in.size()) {
        uint32_t a = linear + static_cast<uint32_t>(i);
        size_t in_page = std::min<size_t>(in.size() - i, 0x1000 - (a & 0xFFF));
        if (uint8_t* data = direct_bytes(a & ~0xFFFu)) {
            std::memcpy(data + (a & 0xFFF), in.data() + i, in_page);
            i += in_page;
            continue;
        }
        auto t = space_.translate(a, in_page);
        if (!t) {
            strays_.record(stray_access::space::linear, a, 1, true, in[i]);
            ++i;
            continue;
        }
        size_t n = static_cast<size_t>(t->contiguous);
        memory_.write_block(t->physical, in.subspan(i, n));
        i += n;
    }
}

uint32_t machine::in32(uint16_t port) { return ports_.in(port, 4); }
void machine::out32(uint16_t port, uint32_t value) { ports_.out(port, 4, value); }

bool machine::interrupts_enabled() { return cpu_.interrupts_enabled; }

void machine::set_interrupts_enabled(bool on) {
    // interrupt_disables counts only changes from enabled to disabled, so clearing an already
    // clear flag adds nothing.
    if (!on && cpu_.interrupts_enabled) ++cpu_.interrupt_disables;
    cpu_.interrupts_enabled = on;
}

dos::cpuid_regs machine::cpuid(uint32_t leaf, uint32_t subleaf) { return cpu_.cpuid(leaf, subleaf); }
bool machine::read_msr(uint32_t index, uint64_t& value) {
    if (index == 0x10) {  // the time stamp counter
        value = read_tsc();
        return true;
    }
    return cpu_.read_msr(index, value);
}
// Each read steps the clock and scales its microseconds by tsc_mhz: at 1000 us with tsc_mhz 500
// the counter reads 500000.
uint64_t machine::read_tsc() { return clock_.tick() * cpu_.tsc_mhz; }
void machine::write_back_invalidate_caches() { ++cpu_.cache_write_backs; }

bool machine::dpmi_alloc_ldt_descriptors(uint16_t count, uint16_t& first_selector) {
    // The && skips the DPMI host's own call when call_allowed refuses the function number, and
    // every wrapper below follows the same pattern.
    return dpmi_.call_allowed(f_alloc_ldt) && dpmi_.alloc_descriptors(count, first_selector);
}
bool machine::dpmi_free_ldt_descriptor(uint16_t selector) {
    return dpmi_.call_allowed(f_free_ldt) && dpmi_.free_descriptor(selector);
}
bool machine::dpmi_set_segment_base(uint16_t selector, uint32_t linear_base) {
    return dpmi_.call_allowed(f_set_base) && dpmi_.set_base(selector, linear_base);
}
bool machine::dpmi_set_segment_limit(uint16_t selector, uint32_t limit) {
    return dpmi_.call_allowed(f_set_limit) && dpmi_.set_limit(selector, limit);
}
bool machine::dpmi_alloc_dos_memory(uint16_t paragraphs, uint16_t& segment, uint16_t& selector) {
    return dpmi_.call_allowed(f_alloc_dos) && dpmi_.alloc_dos(paragraphs, segment, selector);
}
bool machine::dpmi_free_dos_memory(uint16_t selector) {
    return dpmi_.call_allowed(f_free_dos) && dpmi_.free_dos(selector);
}

bool machine::dpmi_simulate_real_mode_interrupt(uint8_t vector, dos::rm_registers& regs) {
    if (!dpmi_.call_allowed(f_real_mode_int)) return false;
    // The registered services answer on regs directly; the result only says whether the call was
    // allowed, not whether any handler took the vector.
    services_.call(vector, regs);
    return true;
}

bool machine::dpmi_get_version(dos::dpmi_version& version) {
    if (!dpmi_.call_allowed(f_version)) return false;
    version = dpmi_.version;
    return true;
}
bool machine::dpmi_alloc_memory(uint32_t size, uint32_t& linear) {
    return dpmi_.call_allowed(f_alloc_mem) && dpmi_.alloc_memory(size, linear);
}
bool machine::dpmi_free_memory(uint32_t linear) { return dpmi_.call_allowed(f_free_mem) && dpmi_.free_memory(linear); }
bool machine::dpmi_lock_linear_region(uint32_t linear, uint32_t size) {
    return dpmi_.call_allowed(f_lock) && dpmi_.lock(linear, size);
}
bool machine::dpmi_unlock_linear_region(uint32_t linear, uint32_t size) {
    return dpmi_.call_allowed(f_unlock) && dpmi_.unlock(linear, size);
}
bool machine::dpmi_map_physical(uint32_t physical, uint32_t size, uint32_t& linear) {
    return dpmi_.call_allowed(f_map) && dpmi_.map(physical, size, linear);
}
bool machine::dpmi_unmap_physical(uint32_t linear) { return dpmi_.call_allowed(f_unmap) && dpmi_.unmap(linear); }

// Stepping the clock before reading it lets a loop that polls the time make progress; the
// microseconds / 1000 are truncated to 32 bits.
uint32_t machine::clock_ms() { return static_cast<uint32_t>(clock_.tick() / 1000); }
// The product is formed in 64 bits, so even the largest 32-bit ms count cannot overflow it.
void machine::delay_ms(uint32_t ms) { clock_.advance_by(uint64_t{ms} * 1000); }
dos::date_time machine::local_time() {
    clock_.tick();
    return clock_.local_time();
}
bool machine::key_available() { return keys_.key_available(); }
int machine::read_key() { return keys_.read_key(); }
bool machine::open_read(const char* name, uint16_t& handle) { return dos_.open_read(name, handle); }
bool machine::close(uint16_t handle) { return dos_.close(handle); }

int machine::program_exit(int code) {
    // Hooks run in the order they were added, and each sees the status the previous one returned;
    // with no hooks the code passes through unchanged.
    for (auto& hook : exit_hooks_) code = hook(code);
    return code;
}

}  // namespace sim
