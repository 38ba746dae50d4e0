#pragma once
// Readers of the video option-ROM image at physical address 0xC0000 (the first megabyte is
// mapped one to one): its size, its checksum, its build date text and the data block of
// its "$VBT" table. Without the signature 0xAA55 there is no image. No reader looks
// outside the image.

#include <cstdint>

constexpr uint32_t VIDEO_ROM_ADDRESS = 0xC0000;
constexpr std::size_t VBT_BLOCK_COPY = 250;

// Size in bytes (512 x the length byte), 0 without a valid signature.
uint32_t rom_image_size();
// which 0: the stored checksum byte; 1: the checksum the image's other bytes call for.
int rom_checksum(int which, uint8_t* out);
// The first date text (nn/nn/nn, nn-nn-nn, or with a four-digit year) into a 16-byte buffer.
int rom_build_date(char* out);
// The 250 bytes of the "$VBT" table's data block.
int find_vbt_block(uint8_t* out);
