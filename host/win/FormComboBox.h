#pragma once
// TComboBox: a drop-down list of a form (csDropDownList: no free text). OnChange runs when
// the user picks an item, never when the program sets ItemIndex.

#include "host/win/FormListControl.h"

class TComboBox : public TListControl {
public:
    enum class TComboBoxStyle { csDropDown, csDropDownList };
    TComboBox(TForm& owner, std::string name) : TListControl(owner, std::move(name), TStrings::Kind::ComboBox) {}

    TComboBoxStyle Style() const { return style_; }
    TNotifyEvent OnChange;

    bool ReadProperty(const std::string& name, const FormValue& value) override;
    void Notify(WORD code) override;

protected:
    const char* WindowClassName() const override { return "ComboBox"; }
    DWORD WindowStyle() const override;

private:
    TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
};
