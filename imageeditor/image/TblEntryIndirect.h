#pragma once
// A field found through a pointer that a placed field holds in the image. It is located
// anew each time it is used: pointer value + pointer base + offset.

#include <cstdint>
#include <optional>
#include <string>

#include "imageeditor/image/BinaryData.h"
#include "imageeditor/image/FieldPlace.h"
#include "imageeditor/image/TableEntry.h"

class BiosEntryTable;

class TblEntryIndirect : public TableEntry {
public:
    // The constant size is (size, 0) when given, else (0, 0) and the size symbol decides;
    // the offset is (offset bytes + offset bits / 8, offset bits mod 8).
    TblEntryIndirect(std::string name, std::string pointerSymbol, std::string sizeSymbol,
                     std::optional<std::int32_t> size, std::optional<std::int32_t> offsetBytes,
                     std::optional<std::int32_t> offsetBits, const BitAddress& pointerBase);

    // The current location and size. Pointer and size symbols must be placed fields
    // (Except_MissingSymbol otherwise); a location past the image or a size larger than
    // the image is refused.
    FieldPlace Resolve(const BiosEntryTable& bios, const BinaryData& image) const;
    BitAddress GetSize(const BiosEntryTable& bios, const BinaryData& image) const;

    const BitAddress& GetOffset() const { return offset_; }
    const BitAddress& GetPointerBase() const { return pointerBase_; }
    const BitAddress& GetConstantSize() const { return constantSize_; }
    const std::string& GetPointerSymbol() const { return pointerSymbol_; }
    const std::string& GetSizeSymbol() const { return sizeSymbol_; }

private:
    BitAddress offset_;
    BitAddress pointerBase_;
    BitAddress constantSize_;
    std::string pointerSymbol_;
    std::string sizeSymbol_;
};
