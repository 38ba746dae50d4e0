#include "imageeditor/image/TblEntryList.h"

TblEntryList::TblEntryList(std::string name, std::unique_ptr<Phrase_List> selections)
    : TableEntry(std::move(name)),
      selections_(selections ? std::move(selections) : std::make_unique<Phrase_List>())
{
}

const PhraseListSelection* TblEntryList::GetSelection(std::size_t index) const
{
    return dynamic_cast<const PhraseListSelection*>(selections_->GetAt(index));
}

std::optional<std::size_t> TblEntryList::ChooseSelection(std::int32_t currentValue) const
{
    std::optional<std::size_t> chosen;
    std::uint32_t best = 0;
    for (std::size_t i = 0; i < GetCount(); ++i) {
        const PhraseListSelection* selection = GetSelection(i);
        if (!selection)
            continue;
        const std::uint32_t a = std::uint32_t(currentValue);
        const std::uint32_t b = std::uint32_t(selection->GetValue());
        const std::uint32_t distance = a > b ? a - b : b - a;
        if (!chosen || distance < best) {
            chosen = i;
            best = distance;
        }
    }
    return chosen;
}
