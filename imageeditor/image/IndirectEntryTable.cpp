/*
 * Registers indirect fields, each keeping the pointer base in force when it was added, and
 * resolves a name to a place: an indirect field is resolved against the placed fields and the
 * image, otherwise the placed field of that name is returned.
 */
#include "imageeditor/image/IndirectEntryTable.h"

TblEntryIndirect* IndirectEntryTable::AddEntry(const std::string& name,
                                               const std::string& pointerSymbol,
                                               const std::string& sizeSymbol,
                                               std::optional<std::int32_t> size,
                                               std::optional<std::int32_t> offsetBytes,
                                               std::optional<std::int32_t> offsetBits)
{
    RefuseDuplicate(name);
    return Insert(new TblEntryIndirect(name, pointerSymbol, sizeSymbol, size, offsetBytes,
                                       offsetBits, pointerBase_));
}

FieldPlace IndirectEntryTable::GetEntry(std::string_view name) const
{
    // Kept alive by its own reference while it is resolved.
    EntryRef<TblEntryIndirect> entry = EntryRef<TblEntryIndirect>::Retain(Find(name));
    // No indirect field of that name, so the placed-field lookup decides and raises
    // Except_MissingSymbol if it lacks the name too.
    if (!entry)
        return bios_->GetEntry(name);
    return entry->Resolve(*bios_, *image_);
}
