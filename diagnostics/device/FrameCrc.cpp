#include "diagnostics/device/FrameCrc.h"

namespace {

std::uint32_t crc_table[CRC_TABLE_SIZE];
bool crc_table_built = false;

void ensure_table()
{
    if (!crc_table_built)
        crc_table_init();
}

} // namespace

void crc_table_init()
{
    for (std::uint32_t i = 0; i < CRC_TABLE_SIZE; ++i) {
        std::uint32_t entry = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            entry = (entry & 0x80000000u) ? (entry << 1) ^ CRC_POLYNOMIAL : entry << 1;
        crc_table[i] = entry;
    }
    crc_table_built = true;
}

std::uint32_t crc_table_entry(std::size_t i)
{
    ensure_table();
    return i < CRC_TABLE_SIZE ? crc_table[i] : 0;
}

std::uint32_t crc_compute(const void* buffer, std::size_t length)
{
    ensure_table();
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    std::uint32_t crc = 0xFFFFFFFFu;
    if (bytes)
        for (std::size_t i = 0; i < length; ++i)
            crc = crc_table[((crc >> 24) ^ bytes[i]) & 0xFF] ^ (crc << 8);
    return ~crc;
}
