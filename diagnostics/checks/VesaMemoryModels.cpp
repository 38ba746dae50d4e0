/*
 * Writes a memory model's name into `out`, cut to `size`. Models 0 to 7 are named, 8 to 15 are
 * reserved and 16 and above are OEM-defined.
 */
#include "diagnostics/checks/VesaTests.h"

#include <cstdio>

void vesa_memory_model_text(std::uint8_t model, char* out, std::size_t size)
{
    static constexpr const char* named[] = {"0-Text mode",    "1-CGA gfx",
                                            "2-Herc gfx",     "3-Planar",
                                            "4-Packed Pixel", "5-Non-chain 4, 256 color",
                                            "6-Direct Color", "7-YUV"};
    if (model < std::size(named))
        std::snprintf(out, size, "%s", named[model]);
    else if (model <= 15)
        std::snprintf(out, size, "%d-Reserved by VESA", model);
    else
        std::snprintf(out, size, "%d-OEM Defined", model);
}
