#pragma once
// TListBox: a single-selection list of a form. OnDblClick runs when the user double-clicks
// an item.

#include "host/win/FormListControl.h"

class TListBox : public TListControl {
public:
    TListBox(TForm& owner, std::string name) : TListControl(owner, std::move(name), TStrings::Kind::ListBox) {}

    TNotifyEvent OnDblClick;

    bool ReadProperty(const std::string& name, const FormValue& value) override;
    void Notify(WORD code) override;

protected:
    const char* WindowClassName() const override { return "ListBox"; }
    DWORD WindowStyle() const override;
};
