#include "imageeditor/image/ListEntryTable.h"

TblEntryList* ListEntryTable::AddEntry(const std::string& name,
                                       std::unique_ptr<Phrase_List> selections)
{
    RefuseDuplicate(name);
    return Insert(new TblEntryList(name, std::move(selections)));
}

const TblEntryList& ListEntryTable::GetEntry(std::string_view name) const
{
    const TblEntryList* entry = Find(name);
    if (!entry)
        throw MissingSymbolError(name);
    return *entry;
}
