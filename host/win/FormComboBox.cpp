/*
 * Reads a combo box's Style and OnChange from the description and passes any other name on to
 * TListControl. Builds the window style from Style and Sorted, and runs OnChange on CBN_SELCHANGE.
 */
#include "host/win/FormComboBox.h"
#include "host/win/FormDescription.h"

#include "host/win/FormException.h"
#include "host/win/WinMessages.h"
#include "host/win/WinStyles.h"

bool TComboBox::ReadProperty(const std::string& name, const FormValue& value)
{
    if (name == "Style") {
        const std::string style = ReadIdentifier(name, value);
        // Only these two identifiers are accepted; any other throws, naming the property as the
        // control's name followed by '.Style'.
        if (style == "csDropDown")
            style_ = TComboBoxStyle::csDropDown;
        else if (style == "csDropDownList")
            style_ = TComboBoxStyle::csDropDownList;
        else
            throw EReadError::InvalidPropertyValue(Name() + ".Style", style);
        return true;
    }
    if (name == "OnChange") {
        OnChange = ReadEvent(value);
        return true;
    }
    return TListControl::ReadProperty(name, value);
}

DWORD TComboBox::WindowStyle() const
{
    return WS_TABSTOP | WS_VSCROLL | (style_ == TComboBoxStyle::csDropDownList ? CBS_DROPDOWNLIST : CBS_DROPDOWN) |
           (Sorted() ? CBS_SORT : 0);
}

void TComboBox::Notify(WORD code)
{
    // Other notification codes are ignored.
    if (code == CBN_SELCHANGE && OnChange)
        OnChange(this);
}
