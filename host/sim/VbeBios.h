#pragma once
// The simulated video BIOS's interrupt 10h functions beyond mode setting: VBE 4F00h
// (controller information, answered in the VBE 2.0 form when asked with "VBE2"), 4F01h
// (mode information), 4F10h (power management), 4F11h (flat-panel extension), 4F15h
// (display data channel), the legacy cursor function AH=02h, and the BIOS's own 5F01h
// (build number) and 5F64h (display devices). A test or the configuration can make any
// function fail (AX = 014Fh, or 015Fh for the 5Fxxh functions): always, or on the n-th call.

#include "host/dos/RealModeRegisters.h"
#include "host/sim/VbeModes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sim {

class physical_memory;

struct vbe_bios_config {
    std::vector<vbe_mode> modes = default_vbe_modes();
    uint16_t version = 0x0300;
    uint16_t oem_revision = 0x0102;
    uint16_t memory_64k = 0x00C0;
    std::string oem_string = "Dunmere Integrated Graphics";
    std::string vendor = "Dunmere";
    std::string product = "Dunmere Graphics Core";
    std::string revision = "Rev 1.0";
    bool mode_list_outside_block = false;   // the BIOS points at a list in its ROM instead
    uint32_t frame_buffer = 0xD0000000;     // PhysBasePtr of every mode
    uint8_t pm_version = 0x10;
    uint8_t pm_states = 0x07;               // standby, suspend, off
    uint8_t ddc_levels = 0x02;              // DDC2
    uint8_t ddc_seconds = 1;
    std::vector<uint8_t> edid;              // 128-byte blocks; empty: a minimal block
    std::string build_number = "1834";
    uint16_t active_devices = 0x0001;       // 5F64h BX=0100h: CX
    uint16_t support_devices = 0x0909;      // 5F64h BX=0200h: CX
};

class vbe_bios {
public:
    vbe_bios(vbe_bios_config config, physical_memory& memory);

    // The interrupt 10h handlers by AH (4Fh, 5Fh, 02h); false for a function of that AH
    // that this part of the BIOS does not serve.
    bool vbe(dos::rm_registers& regs);
    bool video_bios(dos::rm_registers& regs);
    bool set_cursor(dos::rm_registers& regs);

    vbe_bios_config& config() { return config_; }
    // `function` is AX at the call (0x4F00, 0x4F01, 0x4F10, 0x4F11, 0x4F15, 0x5F01, 0x5F64)
    // or 0x0200 for the cursor. The n-th call from now fails (1 = the next one).
    void fail_call(uint16_t function, unsigned nth = 1);
    void fail_always(uint16_t function, bool on = true);

    struct cursor { uint8_t row = 0, column = 0, page = 0; };
    const cursor& cursor_position() const { return cursor_; }

private:
    bool take_call(uint16_t function, dos::rm_registers& regs);
    void controller_info(dos::rm_registers& regs);
    void mode_info(dos::rm_registers& regs);
    void flat_panel(dos::rm_registers& regs);
    void ddc(dos::rm_registers& regs);
    void display_devices(dos::rm_registers& regs);
    void write_buffer(const dos::rm_registers& regs, const std::vector<uint8_t>& bytes);

    struct failure {
        unsigned countdown = 0;
        bool always = false;
    };

    vbe_bios_config config_;
    physical_memory& memory_;
    std::map<uint16_t, failure> failures_;
    cursor cursor_;
};

} // namespace sim
