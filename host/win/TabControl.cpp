// The tab class: items with texts and data, the selected tab, and the user's pick.
#include "host/win/TabControl.h"

#include "host/win/BuiltInClasses.h"
#include "host/win/DisplayDriver.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace {
// One tab: its text and the caller's data value, which TCM_GETITEM returns when the mask has
// TCIF_PARAM.
struct TabItem {
    std::string text;
    LPARAM data = 0;
};

// Per-window state kept as the control data. selected is -1 when no tab is selected, and inserts
// and deletes adjust it so that it keeps naming the same tab.
struct TabData : ControlData {
    std::vector<TabItem> items;
    int selected = -1;

    // The cast turns a negative index into a huge value, so this one comparison rejects negative
    // indices as well as those past the end.
    bool Valid(WPARAM index) const { return static_cast<std::size_t>(index) < items.size(); }
};

// Sends WM_NOTIFY to the parent, carrying the window's handle, its id and the code. A window
// without WS_CHILD has no parent to tell, so this returns 0 and sends nothing.
LRESULT NotifyParent(const WindowState& state, UINT code)
{
    if (!(state.style & WS_CHILD))
        return 0;
    NMHDR header;
    header.hwndFrom = state.handle;
    header.idFrom = static_cast<UINT_PTR>(state.id);
    header.code = code;
    return SendMessage(state.parent, WM_NOTIFY, static_cast<WPARAM>(state.id), reinterpret_cast<LPARAM>(&header));
}

void CopyItem(const TabItem& item, TCITEM& out)
{
    if ((out.mask & TCIF_TEXT) && out.pszText && out.cchTextMax > 0) {
        // Copies at most cchTextMax - 1 bytes so the NUL fits: a 4-byte buffer given the text
        // "Files" receives "Fil".
        const std::size_t n = std::min(item.text.size(), static_cast<std::size_t>(out.cchTextMax - 1));
        std::memcpy(out.pszText, item.text.data(), n);
        out.pszText[n] = '\0';
    }
    if (out.mask & TCIF_PARAM)
        out.lParam = item.data;
}

void SetItem(TabItem& item, const TCITEM& in)
{
    if ((in.mask & TCIF_TEXT) && in.pszText)
        item.text = in.pszText;
    if (in.mask & TCIF_PARAM)
        item.data = in.lParam;
}

// The display driver hears of new tabs and of the selected tab.
void ItemsChanged(HWND window)
{
    Windows().Invalidate(window);
    Windows().Driver().WindowChanged(window, WindowChange::Items);
}

void SelectionChanged(HWND window)
{
    Windows().Invalidate(window);
    Windows().Driver().WindowChanged(window, WindowChange::Selection);
}

// The user picks the tab at `index`: the parent may keep the current one (TCN_SELCHANGING);
// otherwise it is told of the change (TCN_SELCHANGE). The index of the tab then current, or
// -1 when the window went.
LRESULT PickTab(HWND window, int index)
{
    WindowState* state = Windows().Find(window);
    if (!state)
        return -1;
    TabData& data = state->ControlDataAs<TabData>();
    if (index == data.selected)
        return index;
    // A non-zero answer from the parent leaves the selection unchanged.
    if (NotifyParent(*state, TCN_SELCHANGING) != 0)
        return index;
    // The parent's handler may have destroyed the window, so the window is looked up again and
    // neither the earlier state nor the earlier data reference is used after this point.
    if (!(state = Windows().Find(window)))
        return -1;
    TabData& now = state->ControlDataAs<TabData>();
    now.selected = index;
    SelectionChanged(window);
    // TCN_SELCHANGE goes out only after the selection and the driver are updated, so a parent that
    // asks for TCM_GETCURSEL sees the new tab.
    NotifyParent(*state, TCN_SELCHANGE);
    return index;
}

LRESULT TabProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowState* state = Windows().Find(window);
    if (!state)
        return 0;
    TabData& data = state->ControlDataAs<TabData>();
    // Only the item messages read lParam as a TCITEM; every other message ignores item.
    auto* item = reinterpret_cast<TCITEM*>(lParam);
    switch (message) {
    case TCM_GETITEMCOUNT: return static_cast<LRESULT>(data.items.size());
    case TCM_GETITEM:
        if (!data.Valid(wParam) || !item)
            return FALSE;
        CopyItem(data.items[wParam], *item);
        return TRUE;
    case TCM_SETITEM:
        if (!data.Valid(wParam) || !item)
            return FALSE;
        SetItem(data.items[wParam], *item);
        ItemsChanged(window);
        return TRUE;
    case TCM_INSERTITEM: {
        // An index that is negative as an int is refused. Any index from the end onward appends
        // the tab.
        if (!item || static_cast<int>(wParam) < 0)
            return -1;
        // Inserting at 7 into 3 tabs places the new tab at 3, and 3 is returned.
        const std::size_t at = std::min(static_cast<std::size_t>(wParam), data.items.size());
        TabItem added;
        SetItem(added, *item);
        data.items.insert(data.items.begin() + static_cast<std::ptrdiff_t>(at), added);
        // A selection at or after the new slot moves up by one so that the same tab stays
        // selected: with tab 2 selected, inserting at 1 makes it 3.
        if (data.selected >= static_cast<int>(at))
            ++data.selected;
        ItemsChanged(window);
        return static_cast<LRESULT>(at);
    }
    case TCM_DELETEITEM:
        if (!data.Valid(wParam))
            return FALSE;
        data.items.erase(data.items.begin() + static_cast<std::ptrdiff_t>(wParam));
        // Deleting the selected tab leaves no tab selected. Deleting a tab before the selected one
        // moves the index down: selected 3, delete 1, and it becomes 2.
        if (data.selected == static_cast<int>(wParam))
            data.selected = -1;
        else if (data.selected > static_cast<int>(wParam))
            --data.selected;
        ItemsChanged(window);
        return TRUE;
    case TCM_DELETEALLITEMS:
        data.items.clear();
        data.selected = -1;
        ItemsChanged(window);
        return TRUE;
    case TCM_GETCURSEL: return data.selected;
    case TCM_SETCURSEL: {
        if (!data.Valid(wParam))
            return -1;
        const int previous = data.selected;
        // Sets the selection without notifying the parent; only the driver hears of it.
        data.selected = static_cast<int>(wParam);
        SelectionChanged(window);
        return previous;
    }
    // The simulated user's pick goes through PickTab, which asks the parent before the tab
    // changes.
    case WM_HOST_USERPICK:
        if (!data.Valid(wParam))
            return -1;
        return PickTab(window, static_cast<int>(wParam));
    case WM_KEYDOWN: {
        // Left and Right pick the tab beside the current one (no wrapping).
        const int step = wParam == VK_LEFT ? -1 : wParam == VK_RIGHT ? 1 : 0;
        // With nothing selected (-1) the arrow keys do nothing. At the first or last tab, wanted
        // falls outside the range and Valid stops the pick.
        const int wanted = data.selected + step;
        if (step != 0 && data.selected >= 0 && data.Valid(static_cast<WPARAM>(wanted)))
            PickTab(window, wanted);
        return 0;
    }
    // A click only takes the focus; picking a tab arrives through WM_HOST_USERPICK.
    case WM_LBUTTONDOWN: SetFocus(window); return 0;
    // Asks the dialog to pass arrow keys to this window, so that WM_KEYDOWN receives Left and
    // Right.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}
} // namespace

void RegisterTabControlClass()
{
    // The class is registered once; later calls find it and do nothing.
    if (!Windows().FindClass(WC_TABCONTROL))
        Windows().RegisterClass(WindowClass{WC_TABCONTROL, TabProc, [] { return std::make_unique<CTabCtrl>(); }});
}

int FindTabItem(HWND tab, const std::string& text)
{
    const int count = static_cast<int>(SendMessage(tab, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // Texts longer than 511 bytes are cut before they are compared.
        char buffer[512];
        TCITEM item;
        item.mask = TCIF_TEXT;
        item.pszText = buffer;
        item.cchTextMax = sizeof buffer;
        // A tab whose text cannot be read is skipped.
        if (!SendMessage(tab, TCM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)))
            continue;
        if (CompareClass(buffer, text.c_str()))
            return i;
    }
    return -1;
}

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // The class is registered before the window is created, so a CTabCtrl needs no earlier setup.
    RegisterTabControlClass();
    return CWnd::Create(WC_TABCONTROL, nullptr, style, rect, parent, id);
}

int CTabCtrl::InsertItem(int index, const char* text, LPARAM data)
{
    TCITEM item;
    item.mask = TCIF_TEXT | TCIF_PARAM;
    // A null text becomes an empty one.
    item.pszText = const_cast<char*>(text ? text : "");
    item.lParam = data;
    return static_cast<int>(SendMessage(TCM_INSERTITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

std::string CTabCtrl::GetItemText(int index) const
{
    char buffer[512];
    TCITEM item;
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    // An invalid index gives an empty string.
    if (!SendMessage(TCM_GETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)))
        return {};
    return buffer;
}

LPARAM CTabCtrl::GetItemData(int index) const
{
    TCITEM item;
    item.mask = TCIF_PARAM;
    // An invalid index gives 0, which is the same answer as a tab whose data is 0.
    if (!SendMessage(TCM_GETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)))
        return 0;
    return item.lParam;
}
