#pragma once
// The real-mode register record that a simulated real-mode interrupt reads and writes
// (the DPMI real-mode call structure). The caller fills the registers of the service it
// calls and reads the results from the same record after the call.

#include <cstdint>

namespace dos {

struct rm_registers {
    uint32_t edi = 0;
    uint32_t esi = 0;
    uint32_t ebp = 0;
    uint32_t reserved = 0;
    uint32_t ebx = 0;
    uint32_t edx = 0;
    uint32_t ecx = 0;
    uint32_t eax = 0;
    uint16_t flags = 0;  // bit 0: the real-mode carry
    uint16_t es = 0;
    uint16_t ds = 0;
    uint16_t fs = 0;
    uint16_t gs = 0;
    uint16_t ip = 0;
    uint16_t cs = 0;
    uint16_t sp = 0;
    uint16_t ss = 0;

    // 16- and 8-bit views of the general registers.
    uint16_t ax() const { return static_cast<uint16_t>(eax); }
    uint16_t bx() const { return static_cast<uint16_t>(ebx); }
    uint16_t cx() const { return static_cast<uint16_t>(ecx); }
    uint16_t dx() const { return static_cast<uint16_t>(edx); }
    uint16_t di() const { return static_cast<uint16_t>(edi); }
    uint16_t si() const { return static_cast<uint16_t>(esi); }
    uint8_t al() const { return static_cast<uint8_t>(eax); }
    uint8_t ah() const { return static_cast<uint8_t>(eax >> 8); }
    uint8_t bl() const { return static_cast<uint8_t>(ebx); }
    uint8_t bh() const { return static_cast<uint8_t>(ebx >> 8); }
    uint8_t cl() const { return static_cast<uint8_t>(ecx); }
    uint8_t ch() const { return static_cast<uint8_t>(ecx >> 8); }
    uint8_t dl() const { return static_cast<uint8_t>(edx); }
    uint8_t dh() const { return static_cast<uint8_t>(edx >> 8); }

    void set_ax(uint16_t v) { eax = (eax & 0xFFFF0000u) | v; }
    void set_bx(uint16_t v) { ebx = (ebx & 0xFFFF0000u) | v; }
    void set_cx(uint16_t v) { ecx = (ecx & 0xFFFF0000u) | v; }
    void set_dx(uint16_t v) { edx = (edx & 0xFFFF0000u) | v; }
    void set_di(uint16_t v) { edi = (edi & 0xFFFF0000u) | v; }
    void set_si(uint16_t v) { esi = (esi & 0xFFFF0000u) | v; }
    void set_al(uint8_t v) { eax = (eax & 0xFFFFFF00u) | v; }
    void set_ah(uint8_t v) { eax = (eax & 0xFFFF00FFu) | (uint32_t{v} << 8); }
    void set_bl(uint8_t v) { ebx = (ebx & 0xFFFFFF00u) | v; }
    void set_bh(uint8_t v) { ebx = (ebx & 0xFFFF00FFu) | (uint32_t{v} << 8); }
    void set_cl(uint8_t v) { ecx = (ecx & 0xFFFFFF00u) | v; }
    void set_ch(uint8_t v) { ecx = (ecx & 0xFFFF00FFu) | (uint32_t{v} << 8); }
    void set_dl(uint8_t v) { edx = (edx & 0xFFFFFF00u) | v; }
    void set_dh(uint8_t v) { edx = (edx & 0xFFFF00FFu) | (uint32_t{v} << 8); }

    bool carry() const { return (flags & 1u) != 0; }
    void set_carry(bool on) { flags = static_cast<uint16_t>(on ? (flags | 1u) : (flags & ~1u)); }
};

// The linear address of a real-mode segment:offset (the first megabyte is identity-mapped).
constexpr uint32_t real_mode_linear(uint16_t segment, uint16_t offset) {
    return (uint32_t{segment} << 4) + offset;
}

}  // namespace dos
