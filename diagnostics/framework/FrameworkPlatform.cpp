/*
 * Holds the one installed set of platform services, starting as defaults that report family 0 and
 * fail every mode get and set. set_framework_platform replaces each member separately, so a caller
 * can install only some services.
 */
#include "diagnostics/framework/FrameworkPlatform.h"

namespace {

std::uint32_t no_family() { return 0; }
int no_display_mode(std::uint16_t*) { return 0; }
int no_set_display_mode(std::uint16_t) { return 0; }

constexpr FrameworkPlatform default_platform = {no_family, no_display_mode, no_set_display_mode};

FrameworkPlatform installed = default_platform;

} // namespace

void set_framework_platform(const FrameworkPlatform& platform)
{
    // A null member falls back to its default, so framework_platform() never hands out a null
    // function pointer.
    installed.host_bridge_family =
        platform.host_bridge_family ? platform.host_bridge_family : default_platform.host_bridge_family;
    installed.get_display_mode =
        platform.get_display_mode ? platform.get_display_mode : default_platform.get_display_mode;
    installed.set_display_mode =
        platform.set_display_mode ? platform.set_display_mode : default_platform.set_display_mode;
}

// This restores all three members together, even ones that were set one at a time.
void reset_framework_platform() { installed = default_platform; }

const FrameworkPlatform& framework_platform() { return installed; }
