#pragma once
// CEdit: an edit control. It keeps its own modified flag: typing sets it, SetWindowText
// (WM_SETTEXT) clears it. Its text limit refuses typing beyond the limit (EN_MAXTEXT) but
// not texts set in code.

#include "host/win/Wnd.h"

class CEdit : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CWnd::Create("Edit", nullptr, style, rect, parent, id);
    }
    using CWnd::Create;

    BOOL GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
    void SetModify(BOOL modified = TRUE) { SendMessage(EM_SETMODIFY, modified); }
    // 0 sets the largest limit.
    void SetLimitText(UINT limit) { SendMessage(EM_SETLIMITTEXT, limit); }
    void LimitText(int limit = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit)); }
    UINT GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
    // start 0 and end -1 select everything; start -1 removes the selection.
    void SetSel(int start, int end, BOOL noScroll = FALSE)
    {
        (void)noScroll;
        SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
    }
    void GetSel(int& start, int& end) const
    {
        DWORD both = static_cast<DWORD>(SendMessage(EM_GETSEL));
        start = LOWORD(both);
        end = HIWORD(both);
    }
    void ReplaceSel(const char* text, BOOL canUndo = FALSE)
    {
        SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
    }
    BOOL SetReadOnly(BOOL readOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly)); }
};
