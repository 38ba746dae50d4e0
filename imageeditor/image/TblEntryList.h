#pragma once
// A value list: the texts that a drop-down item shows for the values of a field, as
// (value, text) selections in script order.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/win/WinTypes.h"
#include "imageeditor/image/TableEntry.h"
#include "scriptvalues/PhraseListSelection.h"
#include "scriptvalues/Phrase_List.h"

class CComboBox;

class TblEntryList : public TableEntry {
public:
    // Takes the selections (PhraseListSelection elements); none reads as an empty list.
    TblEntryList(std::string name, std::unique_ptr<Phrase_List> selections);

    std::size_t GetCount() const { return selections_->GetCount(); }
    // The selection at a position, or none.
    const PhraseListSelection* GetSelection(std::size_t index) const;

    // The position of the selection nearest to the current value (distance of the two
    // values as unsigned 32-bit numbers; the earlier one on equal distances). The first
    // selection is always a candidate, so a list that has selections always gives one.
    std::optional<std::size_t> ChooseSelection(std::int32_t currentValue) const;

    // Empties the combo box and fills it with the selections' texts, each item carrying its
    // selection's value as item data; selects the item nearest to the current value (silently,
    // as code does), then sends the combo box the selection-changed command (control 1,
    // CBN_SELCHANGE, the combo box itself as the window) so that it takes the new selection
    // as its own. True when an item was selected.
    bool FillCombo(CComboBox& combo, DWORD currentValue) const;

private:
    std::unique_ptr<Phrase_List> selections_;
};
