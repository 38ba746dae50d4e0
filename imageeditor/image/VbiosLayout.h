#pragma once
// Layout of a video BIOS image: the option-ROM header at the start of the ROM and the video
// BIOS table found by its signature. Offsets in bytes; multi-byte values little-endian.

#include <cstdint>

namespace VbiosLayout {

// Option-ROM header, from the start of the ROM.
constexpr std::uint16_t RomSignature = 0xAA55; // bytes 55 AA at offset 0
constexpr std::uint32_t RomSignatureOffset = 0x00;
constexpr std::uint32_t RomLengthOffset = 0x02; // one byte, in units of RomLengthUnit
constexpr std::uint32_t RomLengthUnit = 512;
constexpr std::uint32_t RomChecksumOffset = 0x17; // makes the ROM's bytes sum to 0
constexpr std::uint32_t RomTableOffset = 0x1A;    // word: offset of the table from the ROM
constexpr std::uint32_t RomHeaderSize = RomTableOffset + 2;

// Video BIOS table, from its signature.
constexpr char TableSignature[] = "$VBT";
constexpr std::uint32_t TableSignatureSize = 4;
constexpr std::uint32_t TableLengthOffset = 0x18;   // word: length counted from the signature
constexpr std::uint32_t TableChecksumOffset = 0x1A; // one byte
constexpr std::uint32_t TableDataBlockOffset = 0x1C; // dword: offset of a data block

} // namespace VbiosLayout
