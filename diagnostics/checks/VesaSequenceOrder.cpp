/*
 * Works out which modes each sequence order visits in a marked mode list, and how many mode sets
 * the orders chosen in vesa_seq make together. Lists are read only up to the terminator. Only
 * unmarked entries (at most VESA_LAST_MODE) take part. vesa_tests_remaining gives the same counts
 * as the lengths of the vectors that vesa_order_modes returns.
 */
#include "diagnostics/checks/VesaTests.h"

#include <algorithm>

namespace {

// The terminator and any entry with a mark bit exceed 0x1FE.
bool takes_part(std::uint16_t entry) { return entry <= VESA_LAST_MODE; }

// The entries before the terminator, sorted by mode number.
std::vector<std::uint16_t> sorted_entries(std::span<const std::uint16_t> list)
{
    // Entries are copied with their marks. sort_modes compares only the low 12 bits, so the marks
    // do not change the order.
    std::vector<std::uint16_t> sorted(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(vesa_list_count(list)));
    sort_modes(sorted, sorted.size());
    return sorted;
}

// Each mode with every later one (the mode, then the later one), then the mode twice,
// until the count T x T + T - 2 is reached; the last mode takes no turn of its own.
std::vector<std::uint16_t> combination_modes(const std::vector<std::uint16_t>& modes)
{
    std::vector<std::uint16_t> sets;
    const std::size_t t = modes.size();
    if (t == 0)
        return sets;
    // With t = 3, wanted is 10. Mode 0 adds m0 m1, m0 m2 and m0 m0 (6 entries), and mode 1 adds m1
    // m2 and m1 m1 (10 entries). The loop then stops, so mode 2 takes no turn. With t = 1, wanted
    // is 0 and nothing is added.
    const std::size_t wanted = t * t + t - 2;
    for (std::size_t i = 0; i < t && sets.size() < wanted; ++i) {
        for (std::size_t j = i + 1; j < t; ++j) {
            sets.push_back(modes[i]);
            sets.push_back(modes[j]);
        }
        sets.push_back(modes[i]);
        sets.push_back(modes[i]);
    }
    return sets;
}

} // namespace

std::size_t vesa_list_count(std::span<const std::uint16_t> list)
{
    std::size_t n = 0;
    // The count is bounded by the list size, so a list without a terminator counts every entry.
    while (n < list.size() && list[n] != VESA_LIST_END)
        ++n;
    return n;
}

std::uint32_t vesa_taking_part(std::span<const std::uint16_t> list)
{
    std::uint32_t t = 0;
    for (std::size_t i = 0; i < vesa_list_count(list); ++i)
        if (takes_part(list[i]))
            ++t;
    return t;
}

std::vector<std::uint16_t> vesa_order_modes(VesaOrder order, std::span<const std::uint16_t> list)
{
    // Bios keeps the list order. Ascending, Descending and Combination all start from the entries
    // sorted by number, and Descending reverses them.
    std::vector<std::uint16_t> entries = order == VesaOrder::Bios
                                             ? std::vector<std::uint16_t>(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(vesa_list_count(list)))
                                             : sorted_entries(list);
    if (order == VesaOrder::Descending)
        std::reverse(entries.begin(), entries.end());
    std::vector<std::uint16_t> modes;
    // Filtering after sorting removes marked entries without changing the order of the rest.
    for (std::uint16_t entry : entries)
        if (takes_part(entry))
            modes.push_back(entry);
    return order == VesaOrder::Combination ? combination_modes(modes) : modes;
}

std::uint32_t vesa_tests_remaining(std::uint32_t vesa_seq, std::uint32_t taking_part)
{
    std::uint32_t remaining = 0;
    for (std::uint32_t bit : {VESA_SEQ_BIOS_ORDER, VESA_SEQ_ASCENDING, VESA_SEQ_DESCENDING})
        if (vesa_seq & bit)
            remaining += taking_part;
    // The check for taking_part > 0 matters because, with 0, the unsigned sum 0 + 0 - 2 would wrap
    // to a huge count.
    if ((vesa_seq & VESA_SEQ_COMBINATION) && taking_part > 0)
        remaining += taking_part * taking_part + taking_part - 2;
    return remaining;
}
