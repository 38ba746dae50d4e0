#pragma once
// The checksum byte of an image: which range it covers (the script's own range, or, when
// the script writes EOF, the video BIOS table found in the image) and writing it on save.
// Analyze runs once per script parse; Fix runs on every save.

#include <cstdint>
#include <optional>
#include <string>

#include "imageeditor/image/BinaryData.h"

class ImageChecksum {
public:
    enum Mode : int {
        TableAlone = 0,  // the table, no option ROM points to it
        TableInRom = 1,  // the table of an option ROM: sums are kept as they were
        ScriptRange = 2, // the script's range, or the whole image
    };

    // How the script wrote its range: EOF for Image and Thru, and EOF for At.
    struct EofFlags {
        bool range = false;
        bool at = false;
    };

    // The image is the document's; it must outlive this object.
    explicit ImageChecksum(BinaryData& image) : image_(image) {}

    // The script's range: bytes imageBegin .. thru - 1, checksum byte at `at`. Without flags
    // the automatic case is recognised by value (Image and Thru both the last byte).
    void SetRange(std::uint32_t imageBegin, std::uint32_t thru, std::uint32_t at,
                  std::optional<EofFlags> eof = std::nullopt);

    // The byte that makes begin .. end - 1 sum to 0 (0xFF for an empty range); unless
    // `keep`, the byte at `at` counts as 0. The image is left unchanged.
    std::uint8_t Compute(std::uint32_t begin, std::uint32_t end, std::uint32_t at,
                         bool keep) const;

    // Chooses range and mode from the stored range and the image content. The path is
    // handed over by the caller; the analysis does not depend on it.
    void Analyze(const std::string& path);
    // Writes the checksum byte at At.
    void Fix();

    // Sets ROM found: an option ROM whose table offset leads to a "$VBT" table.
    void FindVbios();
    // The first "$VBT" table: its range into imageBegin/thru (and `at` when At is
    // automatic), its residue into `sum`; sets table found and returns it.
    bool FindVbt(std::uint32_t& imageBegin, std::uint32_t& thru, std::uint32_t& at,
                 std::uint8_t& sum);

    std::uint32_t GetImage() const { return imageBegin_; }
    std::uint32_t GetThru() const { return thru_; }
    std::uint32_t GetAt() const { return at_; }
    int GetMode() const { return mode_; }
    std::uint8_t GetTableSum() const { return tableSum_; }
    bool IsTableFound() const { return tableFound_; }
    bool IsRomFound() const { return romFound_; }
    bool IsAutomaticAt() const { return automaticAt_; }

private:
    bool IsTableAt(std::uint64_t offset) const;
    // The first offset from `from` through `last` whose byte is `value`; last + 1 when none.
    std::uint64_t NextByte(std::uint64_t from, std::uint64_t last, std::uint8_t value) const;
    // Takes the table at `offset` (checked by IsTableAt) as the range.
    void TakeTable(std::uint32_t offset, std::uint32_t& imageBegin, std::uint32_t& thru,
                   std::uint32_t& at, std::uint8_t& sum);
    void LowerToImage(std::uint32_t& thru, std::uint32_t& at) const;

    BinaryData& image_;
    std::uint32_t imageBegin_ = 0;
    std::uint32_t thru_ = 0;
    std::uint32_t at_ = 0;
    std::optional<EofFlags> eof_;
    int mode_ = ScriptRange;
    std::uint8_t tableSum_ = 0;
    bool tableFound_ = false;
    bool romFound_ = false;
    std::uint32_t romTable_ = 0; // offset of the ROM's table when ROM found
    bool automaticAt_ = false;
};
