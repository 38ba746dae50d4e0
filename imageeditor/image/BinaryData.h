#pragma once
// The whole image file in memory, with the field operations that every reader and writer
// of the image goes through. A field is a run of bits at a BitAddress with a BitAddress
// size. The buffer carries at least 3 zero bytes after the image, so that a 32-bit load at
// any byte offset of the image stays inside it.
//
// Files: BinaryData.cpp (buffer, loading, bounds, searches), BinaryDataFields.cpp (number
// and raw fields), BinaryDataText.cpp (string and hex text forms).
//
// Addresses and sizes are used in normal form (a bit part above 7 carries into the byte
// part); bounds are computed without 32-bit wrap-around, so a huge address or size is
// refused, never read or written.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "imageeditor/image/BinaryDataErrors.h"
#include "imageeditor/image/BitAddress.h"

class BinaryData {
public:
    // Zero bytes kept after the image.
    static constexpr std::uint32_t SpareBytes = 3;
    // The largest image: size plus the spare bytes must fit in 32 bits.
    static constexpr std::uint32_t MaxSize = 0xFFFFFFFF - SpareBytes;
    // The largest image file the editor reads: video BIOS images are a few hundred KiB.
    static constexpr std::uint32_t MaxFileSize = std::uint32_t(64) << 20;

    BinaryData() = default;

    // Frees the buffer; the image is empty afterwards.
    void Free();

    // Replaces the image by a copy of `bytes`, followed by the spare zero bytes.
    void Assign(std::span<const std::uint8_t> bytes);
    // Takes over a buffer whose first `size` bytes are the image; the buffer must hold at
    // least SpareBytes more, which the owner has set (a copy of a field uses 10 zero bytes).
    void Attach(std::vector<std::uint8_t> buffer, std::uint32_t size);

    // Reads the whole file as the image (its path is model text), straight into the image's
    // buffer; the old image is freed first. Raises Except_Base when the file cannot be read,
    // is not a regular file or is larger than MaxFileSize.
    void Load(const std::string& path);
    // Writes the image unchanged: to a temporary file beside `path` (model text), renamed
    // into place.
    void Store(const std::string& path) const;

    std::uint32_t GetSize() const { return size_; }
    // The image bytes (without the spare bytes).
    std::span<std::uint8_t> Bytes() { return {buffer_.data(), size_}; }
    std::span<const std::uint8_t> Bytes() const { return {buffer_.data(), size_}; }

    // Returns only when the field lies inside the image; else raises Except_InvalidAddr,
    // Except_InvalidSize or Except_DataOverrun.
    void VerifyAccess(const BitAddress& address, const BitAddress& size) const;

    // Fields of at most 32 bits as unsigned numbers.
    std::uint32_t GetDWORD(const BitAddress& address, const BitAddress& size) const;
    void SetDWORD(const BitAddress& address, const BitAddress& size, std::uint32_t value);

    // Primitives without checks: the 8 bits at an address; `count` bits from `source`.
    std::uint8_t GetByte(const BitAddress& address) const;
    void SetByte(const BitAddress& address, std::uint8_t value);
    void SetBits(const BitAddress& address, std::uint32_t count, const std::uint8_t* source);

    // The field as size.byte bytes, plus one byte holding the remaining bits in its low bits.
    std::vector<std::uint8_t> GetData(const BitAddress& address, const BitAddress& size) const;
    void SetData(const BitAddress& address, const BitAddress& size, const std::uint8_t* data);

    // size.byte characters from the byte part of the address; zero bytes stay in the text.
    std::string GetString(const BitAddress& address, const BitAddress& size) const;
    // Writes the text and zero-fills the rest of the field's bytes; a text not shorter than
    // the field raises "Not a valid length" and leaves the image unchanged.
    void SetString(const BitAddress& address, const BitAddress& size, std::string_view text);

    // Upper-case hex pairs separated by one blank, for example "0A 1F 00".
    std::string GetHex(const BitAddress& address, const BitAddress& size) const;
    // Hex bytes parsed from the text (non-hex characters skipped, 0 when none is left);
    // never fails on the content of the text.
    void SetHex(const BitAddress& address, const BitAddress& size, const char* text);
    // As SetHex, but every blank-separated token must be hex digits only; a bad token raises
    // "has not a valid value " and the token, before any byte is written.
    void SetTable(const BitAddress& address, const BitAddress& size, const char* text);

    // Offset (byte part) of the first occurrence at or after start's byte part; the byte
    // part is 0xFFFFFFFF when there is none.
    BitAddress FindText(std::string_view text, const BitAddress& start) const;
    BitAddress FindBytes(const std::uint8_t* bytes, std::uint32_t count,
                         const BitAddress& start) const;

private:
    // The bytes that SetHex and SetTable write, parsed from the text.
    std::vector<std::uint8_t> ParseHexField(const BitAddress& size, const char* text,
                                            bool validateTokens) const;
    void WriteHexField(const BitAddress& address, const BitAddress& size,
                       const std::vector<std::uint8_t>& bytes);

    std::vector<std::uint8_t> buffer_;
    std::uint32_t size_ = 0;
};
