/*
 * Keeps the dialog's controls and two vectors in step: MinorItemLists mirrors MainCombo and
 * SelParentIndexes mirrors SelList, position by position. AddItem routes each triple either into a
 * main item's unselected list or into SelList through AddSelectedItem. GetSelectedRow reads a row
 * back together with its main item's text. After each change, each pair of move buttons is enabled
 * only while its source list has rows.
 */
#include "selectionbox/SelItemsFrm.h"

#include "selectionbox/VantrixModule.h"

#include <algorithm>

TSelectItemsFrm::TSelectItemsFrm() : TForm(VantrixInstance())
{
    PublishMethod("MainComboChange", [this](TObject* sender) { MainComboChange(sender); });
    PublishMethod("SelBtnClick", [this](TObject* sender) { SelBtnClick(sender); });
    PublishMethod("SelAllBtnClick", [this](TObject* sender) { SelAllBtnClick(sender); });
    PublishMethod("DeSelBtnClick", [this](TObject* sender) { DeSelBtnClick(sender); });
    PublishMethod("DeSelAllBtnClick", [this](TObject* sender) { DeSelAllBtnClick(sender); });
    PublishMethod("FormActivate", [this](TObject* sender) { FormActivate(sender); });
    PublishMethod("SelListDblClick", [this](TObject* sender) { SelListDblClick(sender); });
    PublishMethod("MinorListDblClick", [this](TObject* sender) { MinorListDblClick(sender); });
    // The handlers are published first so that they exist under these names when the form
    // description is read.
    ReadForm("TSelectItemsFrm");

    // The controls exist only after ReadForm, so these lookups must come after it.
    HeadingLabel = &Component<TLabel>("HeadingLabel");
    MainTitleLabel = &Component<TLabel>("MainTitleLabel");
    SelTitleLabel = &Component<TLabel>("SelTitleLabel");
    MinorTitleLabel = &Component<TLabel>("MinorTitleLabel");
    MainCombo = &Component<TComboBox>("MainCombo");
    MinorList = &Component<TListBox>("MinorList");
    SelList = &Component<TListBox>("SelList");
    SelBtn = &Component<TButton>("SelBtn");
    SelAllBtn = &Component<TButton>("SelAllBtn");
    DeSelBtn = &Component<TButton>("DeSelBtn");
    DeSelAllBtn = &Component<TButton>("DeSelAllBtn");
    OKBtn = &Component<TButton>("OKBtn");
    CancelBtn = &Component<TButton>("CancelBtn");

    // The resource gives the drop-down list one empty entry.
    MainCombo->Items.Clear();
    MinorList->Items.Clear();
    SelList->Items.Clear();
}

void TSelectItemsFrm::AddItem(const std::string& mainItem, const std::string& minorItem, std::int32_t selected)
{
    // IndexOf gives -1 for a main item not yet in the drop-down, which makes a new entry; a known
    // main item passes on its position.
    const int found = MainCombo->Items.IndexOf(mainItem);
    if (found >= 0) {
        AddMinorItem(found, selected, minorItem);
    } else {
        std::vector<std::string> list;
        // Reserving first means the push_back below cannot fail after the drop-down has grown, so
        // MinorItemLists keeps one entry per MainCombo position.
        MinorItemLists.reserve(MinorItemLists.size() + 1);
        const int position = MainCombo->Items.Add(mainItem);
        if (selected == 1)
            AddSelectedItem(minorItem, position);
        else
            list.push_back(minorItem);
        MinorItemLists.push_back(std::move(list));
    }
    UpdateSelButtons();
    UpdateDeSelButtons();
}

void TSelectItemsFrm::AddMinorItem(int mainPosition, std::int32_t selected, const std::string& minorItem)
{
    std::vector<std::string>& list = MinorItemLists.at(static_cast<std::size_t>(mainPosition));
    // A minor item already waiting unselected is ignored when it is added unselected again, and
    // moved to SelList when it is added as selected; a new one goes to one side or the other by
    // `selected`.
    auto found = std::find(list.begin(), list.end(), minorItem);
    if (found == list.end()) {
        if (selected == 1)
            AddSelectedItem(minorItem, mainPosition);
        else
            list.push_back(minorItem);
    } else if (selected == 1) {
        list.erase(found);
        AddSelectedItem(minorItem, mainPosition);
    }
}

int TSelectItemsFrm::AddSelectedItem(const std::string& text, int mainPosition)
{
    // Reserved before the row is added so that the push_back cannot throw once SelList has grown,
    // which keeps SelParentIndexes aligned with its rows.
    SelParentIndexes.reserve(SelParentIndexes.size() + 1);
    const int row = SelList->Items.Add(text);
    SelParentIndexes.push_back(mainPosition);
    return row;
}

void TSelectItemsFrm::GetSelectedRow(int row, std::string& text, std::string& mainItem) const
{
    // Both values are read into locals before either output is assigned, so a row outside the list
    // throws with text and mainItem unchanged.
    std::string rowText = SelList->Items[row];
    std::string main = MainCombo->Items[SelParentIndexes.at(static_cast<std::size_t>(row))];
    text = std::move(rowText);
    mainItem = std::move(main);
}

bool TSelectItemsFrm::SelectMinorRow(int row)
{
    if (row < 0 || row >= MinorList->Items.Count())
        return false;
    MinorList->SetItemIndex(row);
    return true;
}

bool TSelectItemsFrm::SelectSelRow(int row)
{
    const int count = SelList->Items.Count();
    // Row 0 means the last row: with 3 rows it selects row 2, and with no rows it becomes -1 and
    // fails the range check.
    if (row == 0)
        row = count - 1;
    if (row < 0 || row >= count)
        return false;
    SelList->SetItemIndex(row);
    return true;
}

void TSelectItemsFrm::UpdateSelButtons()
{
    const bool any = MinorList->Items.Count() > 0;
    SelBtn->SetEnabled(any);
    SelAllBtn->SetEnabled(any);
}

void TSelectItemsFrm::UpdateDeSelButtons()
{
    const bool any = SelList->Items.Count() > 0;
    DeSelBtn->SetEnabled(any);
    DeSelAllBtn->SetEnabled(any);
}
