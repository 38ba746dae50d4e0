#pragma once
// A value list: the texts that a drop-down item shows for the values of a field, as
// (value, text) selections in script order.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "imageeditor/image/TableEntry.h"
#include "scriptvalues/PhraseListSelection.h"
#include "scriptvalues/Phrase_List.h"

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

private:
    std::unique_ptr<Phrase_List> selections_;
};
