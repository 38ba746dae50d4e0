/*
 * Adds named fields at the running position, looks up where they lie, and moves the position over
 * unnamed gaps; AddEntry and Skip both advance it through TblEntryBIOS::Place.
 */
#include "imageeditor/image/BiosEntryTable.h"

#include <memory>

TblEntryBIOS* BiosEntryTable::AddEntry(const std::string& name,
                                       std::optional<std::int32_t> bytes,
                                       std::optional<std::int32_t> bits)
{
    // Checked before Place, so a duplicate leaves the running position unmoved.
    RefuseDuplicate(name);
    auto entry = std::make_unique<TblEntryBIOS>(name, bytes, bits);
    entry->Place(position_);
    // The unique_ptr deletes the entry if Place throws; from here ownership passes to Insert.
    return Insert(entry.release());
}

FieldPlace BiosEntryTable::GetEntry(std::string_view name) const
{
    const TblEntryBIOS* entry = Find(name);
    if (!entry)
        throw MissingSymbolError(name);
    return entry->GetPlace();
}

void BiosEntryTable::Skip(std::optional<std::int32_t> bytes, std::optional<std::int32_t> bits)
{
    TblEntryBIOS gap("", bytes, bits);
    gap.Place(position_);
}
