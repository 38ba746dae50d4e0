/*
 * Maps a host bridge family flag to the mask of gated options it allows. family_option_mask
 * applies this to the family that the framework platform reports, and any family not listed gets
 * 0.
 */
#include "diagnostics/framework/ChipsetGate.h"

#include "diagnostics/framework/FrameworkPlatform.h"

std::uint32_t family_option_mask_for(std::uint32_t family)
{
    switch (family) {
    case 0x4:
    case 0x8:
        return 0x7F5F;
    case 0x10:
    case 0x20:
        return 0xFF5F;
    case 0x40:
    case 0x80:
    case 0x100:
    case 0x200:
    case 0x400:
    case 0x2000:
    case 0x20000:
    case 0x40000:
        return 0xFFF5F;
    default:
        return 0; // every other family, the supported 0x80000 included
    }
}

std::uint32_t family_option_mask()
{
    return family_option_mask_for(framework_platform().host_bridge_family());
}
