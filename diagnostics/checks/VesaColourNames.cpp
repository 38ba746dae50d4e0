#include "diagnostics/checks/VesaTests.h"

const char* vesa_colours_text(std::uint8_t bits_per_pixel)
{
    struct colours_row {
        std::uint8_t bits;
        const char* text;
    };
    static constexpr colours_row rows[] = {{4, "16"},
                                           {8, "256"},
                                           {15, "32K (1:5:5:5)"},
                                           {16, "64K (5:6:5)"},
                                           {24, "16.8M (8:8:8)"},
                                           {32, "16.8M (8:8:8)"}};
    for (const colours_row& row : rows)
        if (row.bits == bits_per_pixel)
            return row.text;
    return "???";
}
