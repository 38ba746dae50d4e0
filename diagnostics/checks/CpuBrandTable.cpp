// The maker's processor product names by brand index. Some names hold only below the
// signature 0xF13, some only from it on; index 3 names 0x6B1 apart and index 14 0xF11.

#include "diagnostics/checks/CpuInfo.h"

namespace {

constexpr std::uint32_t SPLIT_SIGNATURE = 0xF13;

struct BrandRow {
    std::uint32_t index;
    const char* below;       // name below 0xF13 (null: none)
    const char* from;        // name from 0xF13 on (null: none)
    std::uint32_t special;   // a signature with a name of its own (0: none)
    const char* special_name;
};

const BrandRow brand_rows[] = {
    {1, "Quarn(R) Value Processor", nullptr, 0, nullptr},
    {2, "Quarn(R) Desktop Processor", nullptr, 0, nullptr},
    {3, "Quarn(R) Workstation Processor", nullptr, 0x6B1, "Quarn(R) Value Processor"},
    {4, "Quarn(R) Desktop Processor", nullptr, 0, nullptr},
    {6, "Quarn(R) Mobile Desktop Processor", nullptr, 0, nullptr},
    {7, "Quarn(R) Mobile Value Processor", nullptr, 0, nullptr},
    {8, "Quarn(R) Desktop Processor 4", nullptr, 0, nullptr},
    {9, nullptr, "Quarn(R) Desktop Processor 4", 0, nullptr},
    {10, nullptr, "Quarn(R) Value Processor 4", 0, nullptr},
    {11, "Quarn(R) Server Processor", "Quarn(R) Server Processor MP", 0, nullptr},
    {12, nullptr, "Quarn(R) Server Processor MP", 0, nullptr},
    {14, "Quarn(R) Mobile Processor 4", "Quarn(R) Server Processor", 0xF11, "Quarn(R) Server Processor MP"},
    {15, nullptr, "Quarn(R) Mobile Value Processor", 0, nullptr},
    {19, "Quarn(R) Mobile Value Processor", "Quarn(R) Mobile Value Processor", 0, nullptr},
};

}  // namespace

const char* cpu_brand_name(std::uint32_t brand_index, std::uint32_t signature)
{
    for (const BrandRow& row : brand_rows) {
        if (row.index != brand_index)
            continue;
        if (signature >= SPLIT_SIGNATURE)
            return row.from;
        if (row.special != 0 && signature == row.special)
            return row.special_name;
        return row.below;
    }
    return nullptr;
}
