#pragma once
// A position in the image, or a length, counted in bits: whole bytes plus 0-7 extra bits.
// Bit 0 is the least significant bit of a byte; values spanning bytes are little-endian.

#include <cstdint>

class BitAddress {
public:
    std::uint32_t byte = 0;
    std::uint32_t bit = 0;

    BitAddress() = default;
    // Normal form of (bytes, bits): the bits beyond 7 carry into the byte count.
    BitAddress(std::uint32_t bytes, std::uint32_t bits) : byte(bytes + bits / 8), bit(bits % 8) {}

    // Stores both members unchanged (the bit part may then lie outside 0-7).
    void SetRaw(std::uint32_t rawByte, std::uint32_t rawBit)
    {
        byte = rawByte;
        bit = rawBit;
    }

    bool IsZero() const { return byte == 0 && bit == 0; }
    bool IsNotZero() const { return !IsZero(); }

    // Total number of bits, without 32-bit wrap-around.
    std::uint64_t TotalBits() const { return std::uint64_t(byte) * 8 + bit; }

    // The same position with the bit part brought into 0-7.
    BitAddress Normalized() const { return BitAddress(byte, bit); }

    friend BitAddress operator+(const BitAddress& a, const BitAddress& b)
    {
        std::uint32_t t = a.bit + b.bit;
        BitAddress sum;
        sum.SetRaw(a.byte + b.byte + t / 8, t % 8);
        return sum;
    }

    // One carry: both operands are expected in normal form.
    BitAddress& operator+=(const BitAddress& b)
    {
        bit += b.bit;
        if (bit >= 8) {
            bit -= 8;
            byte += b.byte + 1;
        } else {
            byte += b.byte;
        }
        return *this;
    }

    // One borrow: both operands are expected in normal form.
    BitAddress& operator-=(const BitAddress& b)
    {
        bit -= b.bit;
        if (bit >= 8) {
            bit += 8;
            byte -= b.byte + 1;
        } else {
            byte -= b.byte;
        }
        return *this;
    }

    friend bool operator>(const BitAddress& a, const BitAddress& b)
    {
        return a.byte > b.byte || (a.byte == b.byte && a.bit > b.bit);
    }

    friend bool operator==(const BitAddress& a, const BitAddress& b) = default;

    // The one bit of `buffer` at this position.
    int ReadBit(const std::uint8_t* buffer) const { return (buffer[byte] >> bit) & 1; }

    // Sets or clears the one bit of `buffer` at this position; the other bits stay.
    void WriteBit(std::uint8_t* buffer, bool value) const
    {
        std::uint8_t mask = std::uint8_t(1u << bit);
        if (value)
            buffer[byte] |= mask;
        else
            buffer[byte] &= std::uint8_t(~mask);
    }
};
