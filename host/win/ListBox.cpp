// The list box class (single selection).
#include "host/win/BoxItems.h"
#include "host/win/BuiltInClasses.h"
#include "host/win/DisplayDriver.h"
#include "host/win/ListBox.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

#include <cstring>

namespace {
// ListData joins the control's common data with the list's items and its current selection, so
// every message below works on the same state through the window's control data.
struct ListData : ControlData, BoxItems {};

// wParam is read back as a signed int through intptr_t, so a WPARAM made from -1 arrives as -1
// again, the value that means "from the first" to Find and "at the end" to Insert.
int Index(WPARAM w) { return static_cast<int>(static_cast<std::intptr_t>(w)); }

// Nothing goes out once the window is destroyed; focus changes pass always = true and reach the
// parent without LBS_NOTIFY, while selection and double-click notices need the style.
void Notify(WindowState& state, WORD code, bool always = false)
{
    if (!state.destroyed && (always || (state.style & LBS_NOTIFY)))
        Windows().NotifyParent(state.handle, code);
}

// Only the user's own choices come here; an index out of range changes nothing. LB_SETCURSEL and
// LB_SELECTSTRING set the selection directly and so send no LBN_SELCHANGE.
void UserSelect(WindowState& state, ListData& data, int index)
{
    if (!data.items.Valid(index))
        return;
    data.current = index;
    Windows().Invalidate(state.handle);
    Notify(state, LBN_SELCHANGE);
}

// A handle the window system does not know answers 0 to every message.
LRESULT ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowState* state = Windows().Find(window);
    if (!state)
        return 0;
    ListData& data = state->ControlDataAs<ListData>();
    // lParam is read as text for every message, but only the string messages use it; each of them
    // answers LB_ERR for a null text.
    const char* text = reinterpret_cast<const char*>(lParam);
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        if (!text)
            return LB_ERR;
        // The sorted place is used only when the list has LBS_SORT. The answer is where the item
        // landed; a negative one means the insert index was out of range.
        int index = message == LB_ADDSTRING ? data.AddItem(text, (state->style & LBS_SORT) != 0)
                                            : data.InsertItem(Index(wParam), text);
        if (index < 0)
            return LB_ERR;
        Windows().Driver().WindowChanged(window, WindowChange::Items);
        Windows().Invalidate(window);
        return index;
    }
    case LB_DELETESTRING:
        if (!data.RemoveItem(Index(wParam)))
            return LB_ERR;
        Windows().Driver().WindowChanged(window, WindowChange::Items);
        Windows().Invalidate(window);
        // The answer is the count left: removing one item from three answers 2.
        return data.items.Count();
    case LB_RESETCONTENT:
        data.ClearItems();
        Windows().Driver().WindowChanged(window, WindowChange::Items);
        Windows().Invalidate(window);
        return LB_OKAY;
    case LB_GETCOUNT: return data.items.Count();
    case LB_GETCURSEL: return data.current;
    case LB_SETCURSEL: {
        int index = Index(wParam);
        data.current = data.items.Valid(index) ? index : -1;
        Windows().Invalidate(window);
        // Any out-of-range index clears the selection. With -1 that is a request and answers -1;
        // with 7 in a list of three it answers LB_ERR.
        return data.current == -1 && index != -1 ? LB_ERR : data.current;
    }
    case LB_GETTEXT: {
        int index = Index(wParam);
        if (!data.items.Valid(index) || !lParam)
            return LB_ERR;
        const std::string& item = data.items.At(index).text;
        // Copies size + 1 bytes including the NUL without knowing the buffer's size; the caller
        // sizes it from LB_GETTEXTLEN.
        std::memcpy(reinterpret_cast<char*>(lParam), item.c_str(), item.size() + 1);
        return static_cast<LRESULT>(item.size());
    }
    case LB_GETTEXTLEN:
        return data.items.Valid(Index(wParam)) ? static_cast<LRESULT>(data.items.At(Index(wParam)).text.size()) : LB_ERR;
    case LB_SETITEMDATA:
        if (!data.items.Valid(Index(wParam)))
            return LB_ERR;
        data.items.At(Index(wParam)).data = lParam;
        return LB_OKAY;
    case LB_GETITEMDATA: return data.items.Valid(Index(wParam)) ? data.items.At(Index(wParam)).data : LB_ERR;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        // The search starts after wParam (-1: from the first) and answers the index Find gives.
        return text ? data.items.Find(Index(wParam), text, message == LB_FINDSTRINGEXACT) : LB_ERR;
    case LB_SELECTSTRING: {
        // A prefix search whose hit becomes the selection, with no notification.
        int index = text ? data.items.Find(Index(wParam), text, false) : -1;
        if (index < 0)
            return LB_ERR;
        data.current = index;
        Windows().Invalidate(window);
        return index;
    }
    // The host's way of playing a user's pick: unlike LB_SETCURSEL it sends LBN_SELCHANGE, and it
    // answers the picked index.
    case WM_HOST_USERPICK:
        if (!data.items.Valid(Index(wParam)))
            return LB_ERR;
        UserSelect(*state, data, Index(wParam));
        return Index(wParam);
    case WM_LBUTTONDOWN: SetFocus(window); return 0;
    case WM_LBUTTONDBLCLK:
        SetFocus(window);
        // A double-click with no selection notifies nothing.
        if (data.current >= 0)
            Notify(*state, LBN_DBLCLK);
        return 0;
    case WM_KEYDOWN: {
        int index = data.current;
        switch (wParam) {
        // With no selection both Down and Up go to the first item. At the ends the index leaves
        // the range, e.g. Down from 2 in a list of three gives 3, and nothing changes.
        case VK_DOWN: index = index < 0 ? 0 : index + 1; break;
        case VK_UP: index = index < 0 ? 0 : index - 1; break;
        case VK_HOME: index = 0; break;
        // In an empty list End gives -1, which fails the check below.
        case VK_END: index = data.items.Count() - 1; break;
        default: return 0;
        }
        // Moving to the item already selected, such as Home on the first item, sends no
        // notification.
        if (data.items.Valid(index) && index != data.current)
            UserSelect(*state, data, index);
        return 0;
    }
    case WM_SETFOCUS: Notify(*state, LBN_SETFOCUS, true); return 0;
    case WM_KILLFOCUS: Notify(*state, LBN_KILLFOCUS, true); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}
} // namespace

WindowClass ListBoxClass()
{
    // The factory gives each "ListBox" window its CListBox object.
    return WindowClass{"ListBox", ListBoxProc, [] { return std::make_unique<CListBox>(); }};
}
