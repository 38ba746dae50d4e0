/*
 * CListBox wraps a list box window: each method sends one LB_ message and casts the answer, so
 * indexes, LB_ERR and notifications come from the class procedure. Texts travel as pointers in
 * lParam. The string form of GetText asks for the length first, fills a buffer of length + 1 bytes
 * and then trims the NUL.
 */
#pragma once
// CListBox: a single-selection list box. Its items carry one data value each; setting the
// selection in code sends no notification; the user's choice sends LBN_SELCHANGE and a
// double-click LBN_DBLCLK to the parent when the list has LBS_NOTIFY.

#include "host/win/Wnd.h"

#include <string>

class CListBox : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        // The class name matches the one the list box class is registered with.
        return CWnd::Create("ListBox", nullptr, style, rect, parent, id);
    }
    using CWnd::Create;

    int AddString(const char* text) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, Text(text))); }
    int InsertString(int index, const char* text)
    {
        return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), Text(text)));
    }
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(LB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    // -1 clears the selection and answers -1.
    int SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
    int GetTextLen(int index) const { return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index))); }
    // Copies the item's text with its NUL; the buffer must hold GetTextLen + 1 bytes.
    int GetText(int index, char* buffer) const
    {
        return static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
    }
    void GetText(int index, std::string& text) const
    {
        int length = GetTextLen(index);
        // A negative length means no such item; the text is then emptied.
        if (length < 0) {
            text.clear();
            return;
        }
        text.assign(static_cast<std::size_t>(length) + 1, '\0');
        GetText(index, text.data());
        // Drops the NUL that the copy wrote into the last byte.
        text.resize(static_cast<std::size_t>(length));
    }
    DWORD_PTR GetItemData(int index) const
    {
        return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
    }
    int SetItemData(int index, DWORD_PTR data)
    {
        return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
    }
    int FindString(int start, const char* text) const
    {
        return static_cast<int>(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(start), Text(text)));
    }
    int FindStringExact(int start, const char* text) const
    {
        return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(start), Text(text)));
    }
    int SelectString(int start, const char* text)
    {
        return static_cast<int>(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(start), Text(text)));
    }

private:
    // A null text stays null, and the string messages then answer LB_ERR.
    static LPARAM Text(const char* text) { return reinterpret_cast<LPARAM>(text); }
};
