// Number and raw fields of BinaryData.

#include "imageeditor/image/BinaryData.h"

#include "base/ByteOrder.h"

#include <cstring>

namespace {

// Both GetDWORD and SetDWORD refuse fields wider than this many bits.
constexpr std::uint64_t MaxDWORDBits = 32;

} // namespace

// Loads four little-endian bytes, shifts out the bit offset and masks to n bits. For address (1,3)
// with 12 bits: the 32-bit word at byte 1 is shifted right by 3; since 3+12=15 is at most 32, no
// fifth byte is needed, and the mask is 0xFFF.
std::uint32_t BinaryData::GetDWORD(const BitAddress& address, const BitAddress& size) const
{
    VerifyAccess(address, size);
    const std::uint64_t n = size.TotalBits();
    if (n > MaxDWORDBits)
        throw InvalidSizeError("BinaryData::GetDWORD", std::int64_t(n));
    const BitAddress at = address.Normalized();
    // Near the end of the image this load reaches into the spare zero bytes.
    std::uint32_t v = ReadLe32(buffer_, at.byte);
    if (at.bit != 0) {
        v >>= at.bit;
        // The field reaches into a fifth byte, which lies inside the image (checked above).
        if (at.bit + n > 32)
            v |= std::uint32_t(buffer_[at.byte + 4]) << (32 - at.bit);
    }
    // A 32-bit field skips the mask, because shifting by 32 is not defined.
    return n == 32 ? v : v & ((std::uint32_t(1) << n) - 1);
}

// Writes whole bytes, lowest first, through SetByte, then the leftover low bits through SetBits.
// For 12 bits at (0,3): one full byte, then 4 bits taken from value shifted right by 8.
void BinaryData::SetDWORD(const BitAddress& address, const BitAddress& size, std::uint32_t value)
{
    VerifyAccess(address, size);
    const std::uint64_t n = size.TotalBits();
    if (n > MaxDWORDBits)
        throw InvalidSizeError("BinaryData::SetDWORD", std::int64_t(n));
    BitAddress at = address.Normalized();
    BitAddress left = size.Normalized();
    const BitAddress oneByte(1, 0);
    while (left.byte > 0) {
        SetByte(at, std::uint8_t(value & 0xFF));
        value >>= 8;
        at += oneByte;
        left -= oneByte;
    }
    if (left.bit > 0) {
        const std::uint8_t rest = std::uint8_t(value);
        SetBits(at, left.bit, &rest);
    }
}

// With a bit offset, the 8 bits straddle two bytes, so a 16-bit little-endian load is shifted
// down; at the last image byte the second byte is a spare zero.
std::uint8_t BinaryData::GetByte(const BitAddress& address) const
{
    if (address.bit == 0)
        return buffer_[address.byte];
    return std::uint8_t(ReadLe16(buffer_, address.byte) >> address.bit);
}

void BinaryData::SetByte(const BitAddress& address, std::uint8_t value)
{
    const std::uint32_t k = address.bit;
    if (k == 0) {
        buffer_[address.byte] = value;
        return;
    }
    // For k=3 the mask is 0x07: the first byte keeps its low 3 bits and takes the value's low 5
    // bits above them; the second byte keeps bits 3 to 7 and takes the value's top 3 bits in its
    // low bits.
    const std::uint8_t lowMask = std::uint8_t((1u << k) - 1);
    std::uint8_t& first = buffer_[address.byte];
    std::uint8_t& second = buffer_[address.byte + 1];
    first = std::uint8_t((first & lowMask) | (value << k));
    second = std::uint8_t((second & ~lowMask) | (value >> (8 - k)));
}

// Copies one bit at a time: bit i of source goes to the i-th bit counting from address.
void BinaryData::SetBits(const BitAddress& address, std::uint32_t count, const std::uint8_t* source)
{
    BitAddress to = address;
    const BitAddress oneBit(0, 1);
    for (std::uint32_t i = 0; i < count; ++i) {
        BitAddress from(0, i);
        to.WriteBit(buffer_.data(), from.ReadBit(source) != 0);
        to += oneBit;
    }
}

std::vector<std::uint8_t> BinaryData::GetData(const BitAddress& address,
                                              const BitAddress& size) const
{
    VerifyAccess(address, size);
    const BitAddress at = address.Normalized();
    const BitAddress length = size.Normalized();
    // One byte per whole byte of the field, plus one more when bits are left over; 12 bits give 2
    // bytes.
    std::vector<std::uint8_t> data(std::size_t(length.byte) + (length.bit != 0 ? 1 : 0), 0);
    // A byte-aligned field is copied in one block; otherwise each byte is gathered across the bit
    // offset.
    if (at.bit == 0) {
        std::memcpy(data.data(), buffer_.data() + at.byte, length.byte);
    } else {
        for (std::uint32_t i = 0; i < length.byte; ++i)
            data[i] = GetByte(at + BitAddress(i, 0));
    }
    // The leftover bits are read as a small number, so they land in the low bits of the last byte.
    if (length.bit != 0)
        data[length.byte] =
            std::uint8_t(GetDWORD(at + BitAddress(length.byte, 0), BitAddress(0, length.bit)));
    return data;
}

void BinaryData::SetData(const BitAddress& address, const BitAddress& size,
                         const std::uint8_t* data)
{
    VerifyAccess(address, size);
    const BitAddress at = address.Normalized();
    const BitAddress length = size.Normalized();
    // Mirrors GetData: a block copy when byte-aligned, otherwise one shifted byte at a time.
    if (at.bit == 0) {
        std::memcpy(buffer_.data() + at.byte, data, length.byte);
    } else {
        for (std::uint32_t i = 0; i < length.byte; ++i)
            SetByte(at + BitAddress(i, 0), data[i]);
    }
    // Only the low length.bit bits of the last data byte are written; its higher bits are ignored.
    if (length.bit != 0)
        SetDWORD(at + BitAddress(length.byte, 0), BitAddress(0, length.bit), data[length.byte]);
}
