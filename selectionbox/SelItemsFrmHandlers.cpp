// The event handlers of the selection dialog. They do nothing where there is nothing to act
// on: no current row in the list a button or double-click works on, no current main item.

#include "selectionbox/SelItemsFrm.h"

namespace {
// The current MainCombo position when it has a list in `lists`, else -1.
int CurrentMain(const TComboBox& combo, const std::vector<std::vector<std::string>>& lists)
{
    // No current entry gives -1 from ItemIndex, and a position with no matching list is treated
    // the same way.
    const int current = combo.ItemIndex();
    return current >= 0 && static_cast<std::size_t>(current) < lists.size() ? current : -1;
}
} // namespace

void TSelectItemsFrm::FormActivate(TObject* sender)
{
    // With at least one main item, the dialog opens on the first one and shows its unselected
    // items.
    if (MainCombo->Items.Count() > 0) {
        MainCombo->SetItemIndex(0);
        MainComboChange(sender);
    }
    UpdateSelButtons();
    UpdateDeSelButtons();
}

void TSelectItemsFrm::MainComboChange(TObject*)
{
    // Cleared before the check so that the left list is empty when there is no current main item;
    // that path returns without updating the buttons.
    MinorList->Items.Clear();
    const int current = CurrentMain(*MainCombo, MinorItemLists);
    if (current < 0)
        return;
    for (const std::string& item : MinorItemLists[static_cast<std::size_t>(current)])
        MinorList->Items.Add(item);
    SelectMinorRow(0);
    UpdateSelButtons();
    UpdateDeSelButtons();
}

void TSelectItemsFrm::SelBtnClick(TObject*)
{
    const int row = MinorList->ItemIndex();
    const int main = CurrentMain(*MainCombo, MinorItemLists);
    if (row >= 0 && main >= 0) {
        std::vector<std::string>& list = MinorItemLists[static_cast<std::size_t>(main)];
        // The text is copied before Delete removes its row. MinorList was filled from `list` in
        // order, so the same row index erases the same item from the vector.
        const std::string text = MinorList->Items[row];
        const int added = AddSelectedItem(text, main);
        MinorList->Items.Delete(row);
        if (static_cast<std::size_t>(row) < list.size())
            list.erase(list.begin() + row);
        // Makes the new row current. When it is row 0 the list has one row, so the last-row
        // meaning of 0 selects that same row.
        SelectSelRow(added);
        SelectMinorRow(0);
    }
    UpdateSelButtons();
    UpdateDeSelButtons();
}

void TSelectItemsFrm::SelAllBtnClick(TObject*)
{
    const int main = CurrentMain(*MainCombo, MinorItemLists);
    if (main >= 0) {
        // The count is taken before the loop, and each added row becomes SelList's current row in
        // turn.
        const int count = MinorList->Items.Count();
        for (int row = 0; row < count; ++row)
            SelList->SetItemIndex(AddSelectedItem(MinorList->Items[row], main));
        MinorItemLists[static_cast<std::size_t>(main)].clear();
        MinorList->Items.Clear();
        SelectSelRow(0);
        SelectMinorRow(0);
    }
    UpdateSelButtons();
    UpdateDeSelButtons();
}

void TSelectItemsFrm::DeSelBtnClick(TObject* sender)
{
    const int row = SelList->ItemIndex();
    if (row < 0 || static_cast<std::size_t>(row) >= SelParentIndexes.size())
        return;
    const int main = SelParentIndexes[static_cast<std::size_t>(row)];
    const std::string text = SelList->Items[row];
    // The item returns unselected to its own main item's list, at the end unless it is already
    // there. Its parent index is erased before its row, so both stay aligned.
    AddMinorItem(main, 0, text);
    SelParentIndexes.erase(SelParentIndexes.begin() + row);
    SelList->Items.Delete(row);
    // The left list is rebuilt only when the returned item belongs to the main item on show.
    if (main == MainCombo->ItemIndex())
        MainComboChange(sender);
    SelectSelRow(0);
    UpdateSelButtons();
    UpdateDeSelButtons();
}

void TSelectItemsFrm::DeSelAllBtnClick(TObject* sender)
{
    const int count = SelList->Items.Count();
    // Bounded by both the row count and the parent indexes. Each item goes back to its own main
    // item's list before both are cleared; then the current main item's list is rebuilt.
    for (int row = 0; row < count && static_cast<std::size_t>(row) < SelParentIndexes.size(); ++row)
        AddMinorItem(SelParentIndexes[static_cast<std::size_t>(row)], 0, SelList->Items[row]);
    SelList->Items.Clear();
    SelParentIndexes.clear();
    MainComboChange(sender);
    SelectSelRow(0);
    UpdateSelButtons();
    UpdateDeSelButtons();
}

void TSelectItemsFrm::SelListDblClick(TObject* sender) { DeSelBtnClick(sender); }

void TSelectItemsFrm::MinorListDblClick(TObject* sender) { SelBtnClick(sender); }
