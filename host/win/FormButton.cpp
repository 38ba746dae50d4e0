/*
 * Reads a button's own properties from the description and gives its window the push-button style.
 * It turns a BN_CLICKED notification into Click, which hands a modal result to the form before
 * running OnClick.
 */
#include "host/win/FormButton.h"
#include "host/win/FormDescription.h"

#include "host/win/Form.h"
#include "host/win/WinMessages.h"
#include "host/win/WinStyles.h"

bool TButton::ReadProperty(const std::string& name, const FormValue& value)
{
    if (name == "ModalResult") {
        modalResult_ = ReadInteger(name, value);
        return true;
    }
    if (name == "OnClick") {
        OnClick = ReadEvent(value);
        return true;
    }
    return TControl::ReadProperty(name, value);
}

DWORD TButton::WindowStyle() const { return WS_TABSTOP | BS_PUSHBUTTON; }

void TButton::Notify(WORD code)
{
    if (code == BN_CLICKED)
        Click();
}

void TButton::Click()
{
    // mrNone leaves the form's modal display running; any other result goes to the form before
    // OnClick runs.
    if (modalResult_ != mrNone)
        Owner().SetModalResult(modalResult_);
    if (OnClick)
        OnClick(this);
}
