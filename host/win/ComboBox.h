#pragma once
// CComboBox: a combo box (in this system a drop-down list). Its items carry one data value
// each; setting the selection in code sends no notification, only the user's choice sends
// CBN_SELCHANGE to the parent. A click, F4, Alt+Down and Alt+Up open the list (CBN_DROPDOWN)
// and close it again (CBN_SELENDOK, CBN_CLOSEUP) without changing the current item; while
// it is open, Enter closes it the same way and Escape with CBN_SELENDCANCEL.

#include "host/win/Wnd.h"

#include <string>

class CComboBox : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create("ComboBox", nullptr, style, rect, parent, id);
    }
    using CWnd::Create;

    int AddString(const char* text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, Text(text))); }
    int InsertString(int index, const char* text)
    {
        return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), Text(text)));
    }
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
    int GetLBTextLen(int index) const
    {
        return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
    }
    // Copies the item's text with its NUL; the buffer must hold GetLBTextLen + 1 bytes.
    int GetLBText(int index, char* buffer) const
    {
        return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
    }
    void GetLBText(int index, std::string& text) const
    {
        int length = GetLBTextLen(index);
        if (length < 0) {
            text.clear();
            return;
        }
        text.assign(static_cast<std::size_t>(length) + 1, '\0');
        GetLBText(index, text.data());
        text.resize(static_cast<std::size_t>(length));
    }
    DWORD_PTR GetItemData(int index) const
    {
        return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
    }
    int SetItemData(int index, DWORD_PTR data)
    {
        return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
    }
    int FindString(int start, const char* text) const
    {
        return static_cast<int>(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(start), Text(text)));
    }
    int FindStringExact(int start, const char* text) const
    {
        return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), Text(text)));
    }
    int SelectString(int start, const char* text)
    {
        return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(start), Text(text)));
    }
    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, show); }
    BOOL GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }

private:
    static LPARAM Text(const char* text) { return reinterpret_cast<LPARAM>(text); }
};
