// Operations 2 and 3: which mode tables a set of mode-set flags selects, and how many
// rows the one selected table has.

#include "bandwidth/engine/BwEngine.h"
#include "bandwidth/engine/BwModeTables.h"

#include <bit>

int BwFlagBitCount(std::uint32_t flags)
{
    return std::popcount(flags);
}

bool BwSelectModeTables(BW_ENGINE* /*engine*/, std::uint32_t flags, std::uint32_t* count,
                        const BW_MODE** table1, const BW_MODE** table2)
{
    if (count == nullptr)
        return false;
    *count = 0;
    if (table1 == nullptr || flags == 0)
        return false;
    const int bits = BwFlagBitCount(flags);
    if (bits > 2 || (bits == 2 && table2 == nullptr))
        return false;

    // Table 1 is always the earlier of the two in this order.
    static constexpr struct {
        std::uint32_t flag;
        const BW_MODE* table;
    } kOrder[] = {
        {BW_MODES_NON_RB, g_BwNonRbModes},
        {BW_MODES_RB, g_BwRbModes},
        {BW_MODES_DTV, g_BwDtvModes},
        {BW_MODES_HDMI, g_BwHdmiModes},
    };
    for (const auto& entry : kOrder) {
        if ((flags & entry.flag) == 0)
            continue;
        if (*count == 0)
            *table1 = entry.table;
        else
            *table2 = entry.table;
        ++*count;
    }
    return true;
}

bool BwCountModes(BW_ENGINE* engine, std::uint32_t flags, std::uint32_t* count)
{
    if (count == nullptr || flags == 0 || BwFlagBitCount(flags) > 1)
        return false;
    std::uint32_t tables = 0;
    const BW_MODE* table = nullptr;
    // A flag outside the four selects no table: nothing to count.
    if (!BwSelectModeTables(engine, flags, &tables, &table, nullptr) || tables != 1)
        return false;
    std::uint32_t rows = 0;
    while (table[rows].HActive != BW_MODE_TABLE_END)
        ++rows;
    *count = rows;
    return true;
}
