/*
 * Builds the hardware CRC check key from its arguments and the display devices that the video
 * services report.
 */
#include "diagnostics/checks/HcrcKey.h"

#include "diagnostics/platform/VbeServices.h"

std::uint32_t hcrc_key(std::uint32_t mode, std::uint32_t kind, std::uint32_t index)
{
    uint16_t devices = 0;
    if (!get_display_devices(&devices))
        return 0;
    // A value of 256 or more, such as 0x0300, keeps only its high byte, 0x03.
    if (devices >= 256)
        devices = static_cast<uint16_t>(devices >> 8);
    if (mode < 0x100 || mode > 0x1FF)
        return 0;
    return kind << 8 | (mode & 0xFF) | (index & 0xF) << 16 | (devices & 0xFu) << 20;
}
