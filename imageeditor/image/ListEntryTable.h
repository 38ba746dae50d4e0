#pragma once
// The value lists of a script.

#include <memory>
#include <string>

#include "imageeditor/image/SymbolTable.h"
#include "imageeditor/image/TblEntryList.h"

class ListEntryTable : public SymbolTable<TblEntryList> {
public:
    // A new list; the selections pass to the table, and are deleted when the name is taken
    // (Except_DupSymbol).
    TblEntryList* AddEntry(const std::string& name, std::unique_ptr<Phrase_List> selections);

    // The list of that name, or Except_MissingSymbol.
    const TblEntryList& GetEntry(std::string_view name) const;

    // Fills the combo box from the list of that name, selecting the item nearest to the
    // current value (TblEntryList::FillCombo). Except_MissingSymbol for an unknown name;
    // Except_Base "Not a valid data " (source: the list's name) when nothing was selected.
    void GetEntry(std::string_view name, CComboBox& combo, DWORD currentValue) const;
};
