#pragma once
// CTabCtrl: a strip of tabs ("SysTabControl32"), one selected. Items carry a text and one
// data value. Setting the selection in code sends no notification; the user's pick sends
// WM_NOTIFY TCN_SELCHANGING to the parent (a non-zero answer keeps the old tab), then
// selects the tab and sends TCN_SELCHANGE. A display driver hears of the tabs' changes
// (WindowChange::Items) and of the selected tab's (WindowChange::Selection).

#include "host/win/Wnd.h"

#include <string>

constexpr const char* WC_TABCONTROL = "SysTabControl32";

constexpr UINT TCM_FIRST = 0x1300;
constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
constexpr UINT TCM_GETITEM = TCM_FIRST + 5;
constexpr UINT TCM_SETITEM = TCM_FIRST + 6;
constexpr UINT TCM_INSERTITEM = TCM_FIRST + 7;
constexpr UINT TCM_DELETEITEM = TCM_FIRST + 8;
constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;

constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);
constexpr UINT TCN_SELCHANGING = static_cast<UINT>(-552);

constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_PARAM = 0x0008;

struct TCITEM {
    UINT mask = 0;
    DWORD dwState = 0;
    DWORD dwStateMask = 0;
    char* pszText = nullptr; // TCM_GETITEM copies into it (cchTextMax bytes with the NUL)
    int cchTextMax = 0;
    int iImage = -1;
    LPARAM lParam = 0;
};

// Registers the tab class with the window model (once; classes survive Reset). CTabCtrl and
// the property sheet call it; a dialog template that names the class needs it first.
void RegisterTabControlClass();

// The index of the tab with this text (letter case aside), or -1.
int FindTabItem(HWND tab, const std::string& text);

class CTabCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
    // Inserts a tab before `index` (at the end when past it); the new index, or -1.
    int InsertItem(int index, const char* text, LPARAM data = 0);
    BOOL DeleteItem(int index) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(index))); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
    // Selects silently; the previous selection, or -1.
    int SetCurSel(int index) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index))); }
    std::string GetItemText(int index) const;
    LPARAM GetItemData(int index) const;
};
