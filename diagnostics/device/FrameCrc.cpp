#include "diagnostics/device/FrameCrc.h"


namespace {

// Slice k holds the effect of a byte followed by k zero bytes: slice 0 is the table itself,
// slice k + 1 feeds one more zero byte through slice k. Sixteen slices let one step fold
// sixteen bytes with independent look-ups.
constexpr std::size_t SLICES = 16;

std::uint32_t crc_slices[SLICES][CRC_TABLE_SIZE];
bool crc_table_built = false;

void ensure_table()
{
    if (!crc_table_built)
        crc_table_init();
}

std::uint32_t byte_step(std::uint32_t crc, std::uint8_t byte)
{
    return crc_slices[0][((crc >> 24) ^ byte) & 0xFF] ^ (crc << 8);
}

// Four bytes read as one big-endian word: the first byte meets the CRC's top byte.
std::uint32_t load_big_endian(const std::uint8_t* at)
{
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 |
           std::uint32_t{at[3]};
}

std::uint32_t slice(std::size_t k, std::uint32_t word, int shift)
{
    return crc_slices[k][(word >> shift) & 0xFF];
}

// Sixteen bytes: the CRC folds into the first four, byte j of the block goes through
// slice 15 - j. The last twelve bytes' share does not depend on the CRC, so it is summed
// apart and meets the CRC's share last: the chain from one block's CRC to the next is then
// only four look-ups deep.
std::uint32_t block_step(std::uint32_t crc, const std::uint8_t* at)
{
    const std::uint32_t w1 = load_big_endian(at + 4);
    const std::uint32_t w2 = load_big_endian(at + 8);
    const std::uint32_t w3 = load_big_endian(at + 12);
    const std::uint32_t rest = ((slice(11, w1, 24) ^ slice(10, w1, 16)) ^ (slice(9, w1, 8) ^ slice(8, w1, 0))) ^
                               ((slice(7, w2, 24) ^ slice(6, w2, 16)) ^ (slice(5, w2, 8) ^ slice(4, w2, 0))) ^
                               ((slice(3, w3, 24) ^ slice(2, w3, 16)) ^ (slice(1, w3, 8) ^ slice(0, w3, 0)));
    const std::uint32_t w0 = crc ^ load_big_endian(at);
    return ((slice(15, w0, 24) ^ slice(14, w0, 16)) ^ (slice(13, w0, 8) ^ slice(12, w0, 0))) ^ rest;
}

} // namespace

void crc_table_init()
{
    std::uint32_t* table = crc_slices[0];
    for (std::uint32_t i = 0; i < CRC_TABLE_SIZE; ++i) {
        std::uint32_t entry = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            entry = (entry & 0x80000000u) ? (entry << 1) ^ CRC_POLYNOMIAL : entry << 1;
        table[i] = entry;
    }
    for (std::size_t k = 1; k < SLICES; ++k)
        for (std::size_t i = 0; i < CRC_TABLE_SIZE; ++i) {
            const std::uint32_t previous = crc_slices[k - 1][i];
            crc_slices[k][i] = table[previous >> 24] ^ (previous << 8);
        }
    crc_table_built = true;
}

std::uint32_t crc_compute(const void* buffer, std::size_t length)
{
    ensure_table();
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    std::uint32_t crc = 0xFFFFFFFFu;
    if (!bytes)
        return ~crc;
    const std::uint8_t* const end = bytes + length;
    for (; static_cast<std::size_t>(end - bytes) >= SLICES; bytes += SLICES)
        crc = block_step(crc, bytes);
    for (; bytes != end; ++bytes)
        crc = byte_step(crc, *bytes);
    return ~crc;
}
