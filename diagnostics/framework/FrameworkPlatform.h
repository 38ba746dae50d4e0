#pragma once
// What the framework asks of the layers beside it: the host bridge's family flag (the
// chipset manager's detection) and the VBE get-mode and set-mode services. The program's
// start-up installs the real ones; tests install fakes. Until something is installed the
// family reads 0 (unknown) and the display mode cannot be read or set.

#include <cstdint>

struct FrameworkPlatform {
    // The host bridge's family flag, 0 when none was recognised.
    std::uint32_t (*host_bridge_family)();
    // Reads the current VBE mode number; returns 1 and writes `mode`, or 0.
    int (*get_display_mode)(std::uint16_t* mode);
    // Sets a VBE mode; returns 1 on success, else 0.
    int (*set_display_mode)(std::uint16_t mode);
};

// Installs `platform`; a null member keeps its default.
void set_framework_platform(const FrameworkPlatform& platform);

// Goes back to the defaults.
void reset_framework_platform();

const FrameworkPlatform& framework_platform();
