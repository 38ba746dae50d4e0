#pragma once
// The placed fields of a script, and the running position at which the next one goes.

#include <cstdint>
#include <optional>
#include <string>

#include "imageeditor/image/BinaryData.h"
#include "imageeditor/image/FieldPlace.h"
#include "imageeditor/image/SymbolTable.h"
#include "imageeditor/image/TblEntryBIOS.h"

class BiosEntryTable : public SymbolTable<TblEntryBIOS> {
public:
    // A new placed field at the running position; a duplicate name raises Except_DupSymbol
    // and leaves the running position where it was.
    TblEntryBIOS* AddEntry(const std::string& name, std::optional<std::int32_t> bytes,
                           std::optional<std::int32_t> bits);

    // The placed field's location and size, or Except_MissingSymbol.
    FieldPlace GetEntry(std::string_view name) const;

    // Moves the running position on by the given size.
    void Skip(std::optional<std::int32_t> bytes, std::optional<std::int32_t> bits);
    void SetPosition(const BitAddress& position) { position_ = position; }
    void ResetPosition() { position_ = BitAddress(); }
    const BitAddress& GetPosition() const { return position_; }

    void SetImage(BinaryData* image) { image_ = image; }
    BinaryData* GetImage() const { return image_; }

private:
    BinaryData* image_ = nullptr;
    BitAddress position_;
};
