#pragma once
// What the combo box and the list box of a form share: their items (Items, a TStrings over
// the window), the current item (ItemIndex, -1 for none; setting it raises no event), the
// item height and the sort flag (a sorted control keeps its items in text order), and the items that the form description gives.

#include "host/win/FormControl.h"
#include "host/win/FormStrings.h"

#include <vector>

class TListControl : public TControl {
public:
    TListControl(TForm& owner, std::string name, TStrings::Kind kind) : TControl(owner, std::move(name)), Items(kind), kind_(kind) {}

    TStrings Items;

    int ItemIndex() const;
    void SetItemIndex(int index);
    int ItemHeight() const { return itemHeight_; }
    bool Sorted() const { return sorted_; }

    bool ReadProperty(const std::string& name, const FormValue& value) override;

protected:
    void HandleCreated() override;

private:
    TStrings::Kind kind_;
    int itemHeight_ = 13;
    bool sorted_ = false;
    std::vector<std::string> initialItems_;
};
