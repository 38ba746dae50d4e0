/*
 * Holds a list's selections, chooses the one nearest a field's value and shows them in a combo
 * box. FillCombo takes the chosen list position from ChooseSelection and maps it to the box's own
 * item index.
 */
#include "imageeditor/image/TblEntryList.h"

#include <vector>

#include "host/win/ComboBox.h"

TblEntryList::TblEntryList(std::string name, std::unique_ptr<Phrase_List> selections)
    : TableEntry(std::move(name)),
      selections_(selections ? std::move(selections) : std::make_unique<Phrase_List>())
{
}

const PhraseListSelection* TblEntryList::GetSelection(std::size_t index) const
{
    // An element that is not a PhraseListSelection gives null, and the loops below skip it.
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
        // Values are compared as unsigned 32-bit numbers. With the current value -1 (0xFFFFFFFF),
        // a selection of 10 (distance 0xFFFFFFF5) beats a selection of 0 (distance 0xFFFFFFFF).
        const std::uint32_t a = std::uint32_t(currentValue);
        const std::uint32_t b = std::uint32_t(selection->GetValue());
        const std::uint32_t distance = a > b ? a - b : b - a;
        // Strict less-than keeps the earlier of two equal distances, and the first readable
        // selection is taken whatever its distance.
        if (!chosen || distance < best) {
            chosen = i;
            best = distance;
        }
    }
    return chosen;
}

bool TblEntryList::FillCombo(CComboBox& combo, DWORD currentValue) const
{
    combo.ResetContent();
    // The choice is selected by the index the box answered for its text.
    std::vector<int> itemOf(GetCount(), CB_ERR);
    for (std::size_t i = 0; i < GetCount(); ++i) {
        const PhraseListSelection* selection = GetSelection(i);
        if (!selection)
            continue;
        itemOf[i] = combo.AddString(selection->GetText());
        // A failed AddString returns a negative code, so no item data is set for it.
        if (itemOf[i] >= 0)
            combo.SetItemData(itemOf[i], DWORD_PTR(std::uint32_t(selection->GetValue())));
    }
    const std::optional<std::size_t> chosen = ChooseSelection(std::int32_t(currentValue));
    // A chosen entry whose AddString failed gives CB_ERR (-1) here, which clears the selection.
    combo.SetCurSel(chosen ? itemOf[*chosen] : -1);
    // SetCurSel sends no notification of its own, so the change is sent by hand.
    combo.SendMessage(WM_COMMAND, MAKEWPARAM(1, CBN_SELCHANGE), LPARAM(combo.GetSafeHwnd()));
    return chosen.has_value();
}
