/*
 * Adds named value lists and looks them up, either returning the list or filling a combo box from
 * it.
 */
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

void ListEntryTable::GetEntry(std::string_view name, CComboBox& combo, DWORD currentValue) const
{
    const TblEntryList& list = GetEntry(name);
    // False means no item was selected for the value; the error shows it in both bases, e.g. 255
    // as "Hex Value ff (Dec Value = 255)".
    if (!list.FillCombo(combo, currentValue))
        throw Except_Base("Not a valid data ", list.GetName().c_str(), "Hex Value %x (Dec Value = %d)",
                          unsigned(currentValue), int(currentValue));
}
