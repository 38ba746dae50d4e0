/*
 * Reads the list box's own event from the form description and sets its window style. It raises
 * OnDblClick from the window's notification codes; every other property goes to the list-control
 * base.
 */
#include "host/win/FormListBox.h"

#include "host/win/WinMessages.h"
#include "host/win/WinStyles.h"

bool TListBox::ReadProperty(const std::string& name, const FormValue& value)
{
    if (name == "OnDblClick") {
        OnDblClick = ReadEvent(value);
        return true;
    }
    return TListControl::ReadProperty(name, value);
}

DWORD TListBox::WindowStyle() const
{
    return WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY | (Sorted() ? LBS_SORT : 0);
}

void TListBox::Notify(WORD code)
{
    if (code == LBN_DBLCLK && OnDblClick)
        OnDblClick(this);
}
