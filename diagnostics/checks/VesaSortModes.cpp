/*
 * Bubble-sorts the first count entries by their low 12 bits, so marks never affect the order, and
 * equal numbers keep their order because only a strictly smaller later entry is swapped.
 */
#include "diagnostics/checks/VesaTests.h"

#include <utility>

void sort_modes(std::span<std::uint16_t> entries, std::size_t count)
{
    if (count == 0 || count >= 256 || count > entries.size())
        return;
    for (std::size_t pass = 0; pass + 1 < count; ++pass)
        for (std::size_t i = 0; i + 1 < count - pass; ++i)
            if ((entries[i + 1] & 0xFFF) < (entries[i] & 0xFFF))
                std::swap(entries[i], entries[i + 1]);
}
