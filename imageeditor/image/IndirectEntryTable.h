#pragma once
// The indirect fields of a script, and the lookup that every user of a field calls: an
// indirect field of that name, else the placed field.

#include <cstdint>
#include <optional>
#include <string>

#include "imageeditor/image/BiosEntryTable.h"
#include "imageeditor/image/SymbolTable.h"
#include "imageeditor/image/TblEntryIndirect.h"

class IndirectEntryTable : public SymbolTable<TblEntryIndirect> {
public:
    // A new indirect field; it copies the pointer base in force now.
    TblEntryIndirect* AddEntry(const std::string& name, const std::string& pointerSymbol,
                               const std::string& sizeSymbol, std::optional<std::int32_t> size,
                               std::optional<std::int32_t> offsetBytes,
                               std::optional<std::int32_t> offsetBits);

    // Location and size of the indirect field of that name, else of the placed field;
    // Except_MissingSymbol when neither exists. Failures of resolving pass out unchanged.
    FieldPlace GetEntry(std::string_view name) const;

    void SetBiosTable(BiosEntryTable* bios) { bios_ = bios; }
    void SetImage(BinaryData* image) { image_ = image; }
    void SetPointerBase(const BitAddress& base) { pointerBase_ = base; }
    const BitAddress& GetPointerBase() const { return pointerBase_; }

private:
    BiosEntryTable* bios_ = nullptr;
    BinaryData* image_ = nullptr;
    BitAddress pointerBase_;
};
