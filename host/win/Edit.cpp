// The edit class.
#include "host/win/BuiltInClasses.h"
#include "host/win/Edit.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

#include <algorithm>
#include <cctype>

namespace {
constexpr std::size_t kLargestLimit = 0x7FFFFFFE;

struct EditData : ControlData {
    bool modified = false;
    std::size_t limit = kLargestLimit;
    std::size_t selStart = 0;
    std::size_t selEnd = 0;
};

void Notify(WindowState& state, WORD code)
{
    if (!state.destroyed)
        Windows().NotifyParent(state.handle, code);
}

void ClampSelection(const WindowState& state, EditData& data)
{
    data.selStart = std::min(data.selStart, state.text.size());
    data.selEnd = std::min(data.selEnd, state.text.size());
    if (data.selStart > data.selEnd)
        std::swap(data.selStart, data.selEnd);
}

// Replaces the selection with `typed` as the user does: refused beyond the limit, marks the
// control modified and tells the parent.
void UserReplace(WindowState& state, EditData& data, const std::string& typed)
{
    ClampSelection(state, data);
    const std::size_t length = state.text.size() - (data.selEnd - data.selStart) + typed.size();
    if (!typed.empty() && length > data.limit) {
        Notify(state, EN_MAXTEXT);
        return;
    }
    state.text.replace(data.selStart, data.selEnd - data.selStart, typed);
    data.selStart = data.selEnd = data.selStart + typed.size();
    data.modified = true;
    Windows().Invalidate(state.handle);
    Notify(state, EN_UPDATE);
    Notify(state, EN_CHANGE);
}

std::string Typed(const WindowState& state, char c)
{
    if (state.style & ES_UPPERCASE)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    else if (state.style & ES_LOWERCASE)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return std::string(1, c);
}

void OnChar(WindowState& state, EditData& data, char c)
{
    if (state.style & ES_READONLY)
        return;
    ClampSelection(state, data);
    if (c == '\b') {
        if (data.selStart == data.selEnd && data.selStart > 0)
            --data.selStart;
        if (data.selStart != data.selEnd)
            UserReplace(state, data, "");
        return;
    }
    if (c == '\r') {
        if ((state.style & ES_MULTILINE) && (state.style & ES_WANTRETURN))
            UserReplace(state, data, "\r\n");
        return;
    }
    if (static_cast<unsigned char>(c) < 0x20)
        return;
    if ((state.style & ES_NUMBER) && !std::isdigit(static_cast<unsigned char>(c))) {
        Windows().Beep(0, 0);
        return;
    }
    UserReplace(state, data, Typed(state, c));
}

void OnKeyDown(WindowState& state, EditData& data, WPARAM key)
{
    ClampSelection(state, data);
    const std::size_t size = state.text.size();
    switch (key) {
    case VK_DELETE:
        if (state.style & ES_READONLY)
            return;
        if (data.selStart == data.selEnd && data.selEnd < size)
            ++data.selEnd;
        if (data.selStart != data.selEnd)
            UserReplace(state, data, "");
        return;
    case VK_LEFT: data.selStart = data.selEnd = data.selStart > 0 ? data.selStart - 1 : 0; return;
    case VK_RIGHT: data.selStart = data.selEnd = std::min(data.selEnd + 1, size); return;
    case VK_HOME: data.selStart = data.selEnd = 0; return;
    case VK_END: data.selStart = data.selEnd = size; return;
    default: return;
    }
}

LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowState* state = Windows().Find(window);
    if (!state)
        return 0;
    EditData& data = state->ControlDataAs<EditData>();
    switch (message) {
    case WM_SETTEXT: {
        DefWindowProc(window, message, wParam, lParam);
        data.modified = false;
        data.selStart = data.selEnd = 0;
        // A multi-line edit does not report texts set in code.
        if (!(state->style & ES_MULTILINE)) {
            Notify(*state, EN_UPDATE);
            Notify(*state, EN_CHANGE);
        }
        return TRUE;
    }
    case WM_CHAR: OnChar(*state, data, static_cast<char>(wParam)); return 0;
    case WM_KEYDOWN: OnKeyDown(*state, data, wParam); return 0;
    case WM_CLEAR:
        if (!(state->style & ES_READONLY) && data.selStart != data.selEnd)
            UserReplace(*state, data, "");
        return 0;
    case EM_GETMODIFY: return data.modified ? TRUE : FALSE;
    case EM_SETMODIFY: data.modified = wParam != 0; return 0;
    case EM_LIMITTEXT:
        data.limit = wParam == 0 ? kLargestLimit : static_cast<std::size_t>(wParam);
        return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(data.limit);
    case EM_SETSEL: {
        const auto start = static_cast<std::intptr_t>(wParam);
        const auto end = static_cast<std::intptr_t>(lParam);
        const std::size_t size = state->text.size();
        if (start < 0) {
            data.selStart = data.selEnd = std::min(data.selEnd, size);
            return 0;
        }
        data.selStart = static_cast<std::size_t>(start);
        data.selEnd = end < 0 ? size : static_cast<std::size_t>(end);
        ClampSelection(*state, data);
        return 0;
    }
    case EM_GETSEL: {
        ClampSelection(*state, data);
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(data.selStart);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(data.selEnd);
        return MAKELONG(static_cast<WORD>(std::min<std::size_t>(data.selStart, 0xFFFF)),
                        static_cast<WORD>(std::min<std::size_t>(data.selEnd, 0xFFFF)));
    }
    case EM_REPLACESEL: {
        // Text put in by the program: no limit check, and the modified flag stays.
        ClampSelection(*state, data);
        std::string text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        state->text.replace(data.selStart, data.selEnd - data.selStart, text);
        data.selStart = data.selEnd = data.selStart + text.size();
        Windows().Invalidate(window);
        Notify(*state, EN_UPDATE);
        Notify(*state, EN_CHANGE);
        return 0;
    }
    case EM_SETREADONLY:
        if (wParam)
            state->style |= ES_READONLY;
        else
            state->style &= ~ES_READONLY;
        return TRUE;
    case EM_GETLINECOUNT: {
        if (!(state->style & ES_MULTILINE))
            return 1;
        return 1 + static_cast<LRESULT>(std::count(state->text.begin(), state->text.end(), '\n'));
    }
    case WM_LBUTTONDOWN: SetFocus(window); return 0;
    case WM_SETFOCUS: Notify(*state, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: Notify(*state, EN_KILLFOCUS); return 0;
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        const MSG* key = reinterpret_cast<const MSG*>(lParam);
        if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN && (state->style & ES_WANTRETURN))
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}
} // namespace

WindowClass EditClass() { return WindowClass{"Edit", EditProc, [] { return std::make_unique<CEdit>(); }}; }
