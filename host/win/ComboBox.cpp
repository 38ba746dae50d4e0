// The combo box class: a drop-down list (CBS_DROPDOWNLIST) or a list with an edit part.
#include "host/win/BoxItems.h"
#include "host/win/BuiltInClasses.h"
#include "host/win/DisplayDriver.h"
#include "host/win/ComboBox.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

#include <cstring>

namespace {
// The per-window state of a combo box: its items and current index come from BoxItems, and dropped
// records whether the list is open.
struct ComboData : ControlData, BoxItems {
    bool dropped = false;
};

// Goes through intptr_t so that a wParam made from a negative int reads back negative:
// InsertString(-1, ...) sends static_cast<WPARAM>(-1), which returns here as -1.
int Index(WPARAM w) { return static_cast<int>(static_cast<std::intptr_t>(w)); }

// Compares the whole masked type field for equality rather than testing a single bit.
bool IsDropList(const WindowState& state) { return (state.style & CBS_TYPEMASK) == CBS_DROPDOWNLIST; }

// A combo with an edit part shows the current item's text in it.
void ShowCurrent(WindowState& state, ComboData& data)
{
    // A drop-down list keeps no text of its own, because WM_GETTEXT derives it from the current
    // item, so only a combo with an edit part copies the text; both kinds are repainted.
    if (!IsDropList(state) && data.items.Valid(data.current))
        state.text = data.items.At(data.current).text;
    Windows().Invalidate(state.handle);
}

void Notify(WindowState& state, WORD code)
{
    // A destroyed window tells its parent nothing more.
    if (!state.destroyed)
        Windows().NotifyParent(state.handle, code);
}

// Opens or closes the list; closing by the user (`ending`: CBN_SELENDOK or CBN_SELENDCANCEL)
// says how the choice ended first. The driver shows the change.
void Drop(WindowState& state, ComboData& data, bool open, WORD ending = 0)
{
    // Asking for the state the list is already in does nothing and sends nothing, so Enter or
    // Escape with the list closed sends no notification.
    if (data.dropped == open)
        return;
    data.dropped = open;
    Windows().Invalidate(state.handle);
    // Callers pass an ending only when closing, and it reaches the parent before CBN_CLOSEUP.
    if (ending)
        Notify(state, ending);
    Notify(state, open ? CBN_DROPDOWN : CBN_CLOSEUP);
}

// The user made `index` current (keyboard or mouse).
void UserSelect(WindowState& state, ComboData& data, int index)
{
    // An index outside the items is ignored without any notification.
    if (!data.items.Valid(index))
        return;
    data.current = index;
    ShowCurrent(state, data);
    Notify(state, CBN_SELCHANGE);
}

// Copies the whole text and its NUL with no size check, so the caller's buffer must hold the
// length plus one; the result is the length without the NUL.
LRESULT CopyText(const std::string& text, LPARAM buffer)
{
    if (!buffer)
        return CB_ERR;
    std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
}

LRESULT ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowState* state = Windows().Find(window);
    if (!state)
        return 0;
    ComboData& data = state->ControlDataAs<ComboData>();
    const char* text = reinterpret_cast<const char*>(lParam);
    switch (message) {
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        if (!text)
            return CB_ERR;
        // AddItem is told to keep the list sorted when CBS_SORT is set; a negative result from
        // either call means the item was not added.
        int index = message == CB_ADDSTRING ? data.AddItem(text, (state->style & CBS_SORT) != 0)
                                            : data.InsertItem(Index(wParam), text);
        if (index < 0)
            return CB_ERR;
        Windows().Driver().WindowChanged(window, WindowChange::Items);
        Windows().Invalidate(window);
        return index;
    }
    case CB_DELETESTRING:
        if (!data.RemoveItem(Index(wParam)))
            return CB_ERR;
        Windows().Driver().WindowChanged(window, WindowChange::Items);
        Windows().Invalidate(window);
        // On success the answer is the number of items that remain.
        return data.items.Count();
    case CB_RESETCONTENT:
        data.ClearItems();
        Windows().Driver().WindowChanged(window, WindowChange::Items);
        Windows().Invalidate(window);
        return CB_OKAY;
    case CB_GETCOUNT: return data.items.Count();
    case CB_GETCURSEL: return data.current;
    case CB_SETCURSEL: {
        int index = Index(wParam);
        // Any index outside the items, -1 included, clears the selection: SetCurSel(-1) leaves
        // current at -1 and returns CB_ERR; no CBN_SELCHANGE is sent.
        data.current = data.items.Valid(index) ? index : -1;
        ShowCurrent(*state, data);
        return data.current == -1 ? CB_ERR : data.current;
    }
    case CB_GETLBTEXT:
        return data.items.Valid(Index(wParam)) ? CopyText(data.items.At(Index(wParam)).text, lParam) : CB_ERR;
    case CB_GETLBTEXTLEN:
        return data.items.Valid(Index(wParam)) ? static_cast<LRESULT>(data.items.At(Index(wParam)).text.size()) : CB_ERR;
    case CB_SETITEMDATA:
        if (!data.items.Valid(Index(wParam)))
            return CB_ERR;
        data.items.At(Index(wParam)).data = lParam;
        return CB_OKAY;
    case CB_GETITEMDATA: return data.items.Valid(Index(wParam)) ? data.items.At(Index(wParam)).data : CB_ERR;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
        return text ? data.items.Find(Index(wParam), text, message == CB_FINDSTRINGEXACT) : CB_ERR;
    case CB_SELECTSTRING: {
        // Selecting by text searches inexactly from wParam and, like CB_SETCURSEL, sends no
        // notification.
        int index = text ? data.items.Find(Index(wParam), text, false) : -1;
        if (index < 0)
            return CB_ERR;
        data.current = index;
        ShowCurrent(*state, data);
        return index;
    }
    // Opened or closed from code, the list sends CBN_DROPDOWN or CBN_CLOSEUP but no ending
    // notification.
    case CB_SHOWDROPDOWN: Drop(*state, data, wParam != 0); return TRUE;
    case CB_GETDROPPEDSTATE: return data.dropped ? TRUE : FALSE;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        if (IsDropList(*state)) {
            // With no current item the shown text is empty.
            std::string shown = data.items.Valid(data.current) ? data.items.At(data.current).text : std::string();
            if (message == WM_GETTEXTLENGTH)
                return static_cast<LRESULT>(shown.size());
            char* buffer = reinterpret_cast<char*>(lParam);
            if (!buffer || wParam == 0)
                return 0;
            // Copies at most wParam - 1 characters and always ends with a NUL: item "Hello" into a
            // 4-byte buffer gives "Hel" and returns 3.
            std::size_t copied = shown.size() < wParam - 1 ? shown.size() : wParam - 1;
            std::memcpy(buffer, shown.data(), copied);
            buffer[copied] = '\0';
            return static_cast<LRESULT>(copied);
        }
        return DefWindowProc(window, message, wParam, lParam);
    case WM_SETTEXT:
        if (IsDropList(*state)) {
            // A drop-down list shows only its items: the text selects the item it names.
            int index = text ? data.items.Find(-1, text, true) : -1;
            // A text that names no item exactly returns CB_ERR and leaves the selection as it was.
            if (index < 0)
                return CB_ERR;
            data.current = index;
            ShowCurrent(*state, data);
            return TRUE;
        }
        return DefWindowProc(window, message, wParam, lParam);
    case WM_LBUTTONDOWN:
        SetFocus(window);
        // A click toggles the list and closes it without an ending notification.
        Drop(*state, data, !data.dropped);
        return 0;
    case WM_KEYDOWN: {
        const int count = data.items.Count();
        int index = data.current;
        switch (wParam) {
        // With no current item, Down and Up both go to the first item; a step past either end
        // fails the range check below, so Down on the last item stays put.
        case VK_DOWN: index = index < 0 ? 0 : index + 1; break;
        case VK_UP: index = index < 0 ? 0 : index - 1; break;
        case VK_HOME: index = 0; break;
        // End on an empty list yields -1, which the range check below rejects.
        case VK_END: index = count - 1; break;
        case VK_RETURN:
        case VK_ESCAPE: Drop(*state, data, false, wParam == VK_RETURN ? CBN_SELENDOK : CBN_SELENDCANCEL); return 0;
        // F4 opens the list and closes it again, keeping the current item.
        case VK_F4: Drop(*state, data, !data.dropped, data.dropped ? CBN_SELENDOK : 0); return 0;
        default: return 0;
        }
        // Only a real change of item makes the user's choice and sends CBN_SELCHANGE.
        if (index >= 0 && index < count && index != data.current)
            UserSelect(*state, data, index);
        return 0;
    }
    case WM_CHAR: {
        const char typed[2] = {static_cast<char>(wParam), '\0'};
        // A printable character searches inexactly from the current item; control characters below
        // 0x20 select nothing.
        int index = wParam >= 0x20 ? data.items.Find(data.current, typed, false) : -1;
        if (index >= 0 && index != data.current)
            UserSelect(*state, data, index);
        return 0;
    }
    case WM_HOST_USERPICK: {
        int index = Index(wParam);
        if (!data.items.Valid(index))
            return CB_ERR;
        UserSelect(*state, data, index);
        // Selecting before closing makes the parent hear CBN_SELCHANGE, then CBN_SELENDOK, then
        // CBN_CLOSEUP.
        Drop(*state, data, false, CBN_SELENDOK);
        return index;
    }
    case WM_SYSKEYDOWN:
        // Alt+Down and Alt+Up open the list and close it again, as F4 does.
        if ((HIWORD(static_cast<std::uintptr_t>(lParam)) & KF_ALTDOWN) && (wParam == VK_DOWN || wParam == VK_UP)) {
            Drop(*state, data, !data.dropped, data.dropped ? CBN_SELENDOK : 0);
            return 0;
        }
        return DefWindowProc(window, message, wParam, lParam);
    case WM_SETFOCUS: Notify(*state, CBN_SETFOCUS); return 0;
    case WM_KILLFOCUS:
        // Losing focus closes an open list without an ending notification, before CBN_KILLFOCUS.
        Drop(*state, data, false);
        Notify(*state, CBN_KILLFOCUS);
        return 0;
    // DLGC_WANTMESSAGE is asked for only while the list is open, so that the dialog then passes
    // every key, Enter and Escape included, to the combo.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (data.dropped ? DLGC_WANTMESSAGE : 0);
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}
} // namespace

WindowClass ComboBoxClass()
{
    // Pairs the class name and procedure with a factory that makes the CComboBox object for each
    // new window.
    return WindowClass{"ComboBox", ComboBoxProc, [] { return std::make_unique<CComboBox>(); }};
}
