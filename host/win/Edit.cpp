// The edit class: text, caret and selection, typing, the clipboard, the mouse.
#include "host/win/BuiltInClasses.h"

#include "base/AsciiCase.h"
#include "host/win/Clipboard.h"
#include "host/win/DisplayDriver.h"
#include "host/win/Edit.h"
#include "host/win/WinGdi.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

#include <algorithm>
#include <cctype>

namespace {
// This limit is used both as the default and when EM_LIMITTEXT is given 0.
constexpr std::size_t kLargestLimit = 0x7FFFFFFE;

struct EditData : ControlData {
    // Only typing, pasting and EM_SETMODIFY set this flag; WM_SETTEXT clears it.
    bool modified = false;
    std::size_t limit = kLargestLimit;
    // The selection runs from selStart to selEnd; the caret stands at its start or its end
    // (the other end is the anchor that Shift+arrows and Shift+click extend from).
    std::size_t selStart = 0;
    std::size_t selEnd = 0;
    bool caretAtStart = false;
};

void Notify(WindowState& state, WORD code)
{
    // Notifications stop once the window is marked destroyed.
    if (!state.destroyed)
        Windows().NotifyParent(state.handle, code);
}

void ClampSelection(const WindowState& state, EditData& data)
{
    // The text can change behind the selection, for example through WM_SETTEXT, so both ends are
    // pulled back inside it and then put in order.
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
    // This is the length after replacement. For "abcd" with 1..3 selected and "xyz" typed, it is 4
    // - 2 + 3 = 5.
    const std::size_t length = state.text.size() - (data.selEnd - data.selStart) + typed.size();
    // Deleting (an empty `typed`) is never refused, even when the text is already over the limit.
    if (!typed.empty() && length > data.limit) {
        Notify(state, EN_MAXTEXT);
        return;
    }
    state.text.replace(data.selStart, data.selEnd - data.selStart, typed);
    // The selection collapses to just after the inserted text.
    data.selStart = data.selEnd = data.selStart + typed.size();
    data.modified = true;
    Windows().Invalidate(state.handle);
    Notify(state, EN_UPDATE);
    Notify(state, EN_CHANGE);
}

std::size_t Caret(const EditData& data) { return data.caretAtStart ? data.selStart : data.selEnd; }
std::size_t Anchor(const EditData& data) { return data.caretAtStart ? data.selEnd : data.selStart; }

void SetSelection(EditData& data, std::size_t anchor, std::size_t caret)
{
    data.selStart = std::min(anchor, caret);
    data.selEnd = std::max(anchor, caret);
    // An anchor of 5 and a caret of 2 give the selection 2..5 with the caret at its start.
    data.caretAtStart = caret < anchor;
}

// Moves the caret; with Shift held the selection grows from the anchor, without it the
// selection collapses at the caret.
void MoveCaret(EditData& data, std::size_t caret, bool extend)
{
    SetSelection(data, extend ? Anchor(data) : caret, caret);
}

// GetKeyState returns a negative value while the key is down.
bool Held(int key) { return GetKeyState(key) < 0; }

void Copy(WindowState& state, const EditData& data)
{
    // A password edit never gives its text to the clipboard, and an empty selection copies
    // nothing.
    if ((state.style & ES_PASSWORD) || data.selStart == data.selEnd)
        return;
    SetClipboardText(state.text.substr(data.selStart, data.selEnd - data.selStart));
}

void Paste(WindowState& state, EditData& data)
{
    if (state.style & ES_READONLY)
        return;
    std::optional<std::string> text = GetClipboardText();
    if (!text) {
        // A text the model cannot hold is refused, as a character the edit does not take.
        if (ClipboardHoldsTextNotKept())
            Windows().Beep(0, 0);
        return;
    }
    // A single-line edit takes the clipboard's first line.
    if (!(state.style & ES_MULTILINE))
        text->resize(std::min(text->find_first_of("\r\n"), text->size()));
    ClampSelection(state, data);
    // The room is what the limit allows once the selection is gone. With limit 10, text of 8 and 2
    // selected, the room is 4; with text already over the limit, it is 0.
    const std::size_t room = data.limit - std::min(data.limit, state.text.size() - (data.selEnd - data.selStart));
    const bool cut = text->size() > room;
    if (cut)
        text->resize(room);
    if (!text->empty())
        UserReplace(state, data, *text);
    // EN_MAXTEXT follows the part that was pasted, so the parent hears of the cut after the
    // change.
    if (cut)
        Notify(state, EN_MAXTEXT);
}

void Cut(WindowState& state, EditData& data)
{
    if ((state.style & (ES_READONLY | ES_PASSWORD)) || data.selStart == data.selEnd)
        return;
    Copy(state, data);
    UserReplace(state, data, "");
}

// The text position nearest to a point of the client area: lines are the font's line
// height apart, characters as wide as the display driver measures them.
std::size_t PositionAt(const WindowState& state, int x, int y)
{
    const LOGFONT font = FontDescription(state.font);
    // The height is at least 1, so the division below never divides by zero.
    const LONG lineHeight = std::max<LONG>(1, Windows().Driver().TextExtent(font, "X").cy);
    std::size_t lineStart = 0;
    if (state.style & ES_MULTILINE) {
        // y / lineHeight picks the line. A point below the last line stays on the last line.
        for (int line = y / lineHeight; line > 0; --line) {
            const std::size_t next = state.text.find('\n', lineStart);
            if (next == std::string::npos)
                break;
            lineStart = next + 1;
        }
    }
    // The line ends at '\r' or '\n', so the caret never lands between a CR and an LF.
    std::size_t lineEnd = state.text.find_first_of("\r\n", lineStart);
    if (lineEnd == std::string::npos)
        lineEnd = state.text.size();
    std::size_t best = lineStart;
    for (std::size_t i = lineStart; i <= lineEnd; ++i) {
        const LONG width = Windows().Driver().TextExtent(font, std::string_view(state.text).substr(lineStart, i - lineStart)).cx;
        if (width > x) {
            const LONG before = i > lineStart ? Windows().Driver().TextExtent(font, std::string_view(state.text).substr(lineStart, i - 1 - lineStart)).cx : 0;
            // This picks the nearer side of the character. With 8-pixel characters and x 13, width
            // 16 against 8 gives the position after the second character; with x 11, it gives the
            // position after the first.
            best = (x - before < width - x) ? i - 1 : i;
            return std::max(best, lineStart);
        }
        best = i;
    }
    return best;
}

// Punctuation counts as part of a word; only spaces separate words.
bool IsWordCharacter(char c) { return !IsAsciiSpace(c); }

std::string Typed(const WindowState& state, char c)
{
    // Uppercase wins when both case styles are set.
    if (state.style & ES_UPPERCASE)
        c = AsciiUpper(c);
    else if (state.style & ES_LOWERCASE)
        c = AsciiLower(c);
    return std::string(1, c);
}

void OnChar(WindowState& state, EditData& data, char c)
{
    // Copying is allowed even in a read-only edit, so it is handled before that check.
    if (c == 0x03) { // Ctrl+C
        Copy(state, data);
        return;
    }
    if (state.style & ES_READONLY)
        return;
    ClampSelection(state, data);
    if (c == '\b') {
        // With no selection, the character before the caret becomes the selection and is deleted.
        // At position 0 nothing happens.
        if (data.selStart == data.selEnd && data.selStart > 0)
            --data.selStart;
        if (data.selStart != data.selEnd)
            UserReplace(state, data, "");
        return;
    }
    if (c == 0x16) { // Ctrl+V
        Paste(state, data);
        return;
    }
    if (c == 0x18) { // Ctrl+X
        Cut(state, data);
        return;
    }
    if (c == '\r') {
        // Enter inserts "\r\n" only in a multi-line edit with ES_WANTRETURN; any other edit
        // ignores it.
        if ((state.style & ES_MULTILINE) && (state.style & ES_WANTRETURN))
            UserReplace(state, data, "\r\n");
        return;
    }
    // Any other control character that reached here is dropped silently.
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
    const bool shift = Held(VK_SHIFT);
    const bool ctrl = Held(VK_CONTROL);
    const bool selection = data.selStart != data.selEnd;
    switch (key) {
    case VK_INSERT:
        // Ctrl+Insert copies and Shift+Insert pastes; pressing both, or neither, does nothing.
        if (ctrl && !shift)
            Copy(state, data);
        else if (shift && !ctrl)
            Paste(state, data);
        return;
    case VK_DELETE:
        if (shift && !ctrl) {
            Cut(state, data);
            return;
        }
        if (state.style & ES_READONLY)
            return;
        // With no selection, Delete removes the character after the caret; at the end of the text
        // it does nothing.
        if (data.selStart == data.selEnd && data.selEnd < size)
            ++data.selEnd;
        if (data.selStart != data.selEnd)
            UserReplace(state, data, "");
        return;
    case VK_LEFT:
        // Left with a selection and no Shift collapses the selection at its start without moving
        // further; Right collapses it at its end.
        if (!shift && selection)
            MoveCaret(data, data.selStart, false);
        else
            MoveCaret(data, Caret(data) > 0 ? Caret(data) - 1 : 0, shift);
        return;
    case VK_RIGHT:
        if (!shift && selection)
            MoveCaret(data, data.selEnd, false);
        else
            MoveCaret(data, std::min(Caret(data) + 1, size), shift);
        return;
    case VK_HOME: MoveCaret(data, 0, shift); return;
    case VK_END: MoveCaret(data, size, shift); return;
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
        // The default procedure stores the new text; the selection then returns to 0, because the
        // old positions mean nothing in the new text.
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
    case WM_COPY: ClampSelection(*state, data); Copy(*state, data); return 0;
    case WM_CUT: ClampSelection(*state, data); Cut(*state, data); return 0;
    case WM_PASTE: Paste(*state, data); return 0;
    case EM_GETMODIFY: return data.modified ? TRUE : FALSE;
    case EM_SETMODIFY: data.modified = wParam != 0; return 0;
    case EM_LIMITTEXT:
        // For example, EM_LIMITTEXT with 5 allows 5 characters, and with 0 allows kLargestLimit.
        data.limit = wParam == 0 ? kLargestLimit : static_cast<std::size_t>(wParam);
        return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(data.limit);
    case EM_SETSEL: {
        const auto start = static_cast<std::intptr_t>(wParam);
        const auto end = static_cast<std::intptr_t>(lParam);
        const std::size_t size = state->text.size();
        // A negative start removes the selection and leaves the caret at the old end, pulled
        // inside the text.
        if (start < 0) {
            data.selStart = data.selEnd = std::min(data.selEnd, size);
            data.caretAtStart = false;
            return 0;
        }
        // The caret goes to the end given second (it may be the smaller one).
        const std::size_t anchor = std::min(static_cast<std::size_t>(start), size);
        // A negative end selects to the end of the text. EM_SETSEL(5, 2) on a long enough text
        // selects 2..5 with the caret at 2.
        const std::size_t caret = end < 0 ? size : std::min(static_cast<std::size_t>(end), size);
        SetSelection(data, anchor, caret);
        return 0;
    }
    case EM_GETSEL: {
        ClampSelection(*state, data);
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(data.selStart);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(data.selEnd);
        // The return value holds each end in 16 bits, capped at 0xFFFF; the pointers receive the
        // full positions.
        return MAKELONG(static_cast<WORD>(std::min<std::size_t>(data.selStart, 0xFFFF)),
                        static_cast<WORD>(std::min<std::size_t>(data.selEnd, 0xFFFF)));
    }
    case EM_REPLACESEL: {
        // Text put in by the program: no limit check, and the modified flag stays.
        ClampSelection(*state, data);
        std::string text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        // The text replaces the selection even when it takes the length past the limit.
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
        // Each '\n' starts a new line, so "a\r\nb" counts 2 lines; a single-line edit is always 1.
        return 1 + static_cast<LRESULT>(std::count(state->text.begin(), state->text.end(), '\n'));
    }
    case WM_LBUTTONDOWN: {
        if (GetFocus() != window)
            SetFocus(window);
        ClampSelection(*state, data);
        // The coordinates are read as signed shorts, so points left of or above the client area
        // come out negative.
        const std::size_t at = PositionAt(*state, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        MoveCaret(data, at, (wParam & MK_SHIFT) != 0);
        return 0;
    }
    case WM_MOUSEMOVE:
        // Dragging with the left button down draws the selection out from the anchor.
        if (wParam & MK_LBUTTON) {
            ClampSelection(*state, data);
            // Dragging keeps the anchor fixed and moves only the caret.
            MoveCaret(data, PositionAt(*state, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))), true);
        }
        return 0;
    case WM_LBUTTONDBLCLK: {
        // A double click selects the word under the mouse.
        ClampSelection(*state, data);
        std::size_t from = PositionAt(*state, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        std::size_t to = from;
        // The word is widened to the run of non-space characters on both sides of the clicked
        // position.
        while (from > 0 && IsWordCharacter(state->text[from - 1]))
            --from;
        while (to < state->text.size() && IsWordCharacter(state->text[to]))
            ++to;
        SetSelection(data, from, to);
        return 0;
    }
    case WM_SETFOCUS: Notify(*state, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: Notify(*state, EN_KILLFOCUS); return 0;
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        const MSG* key = reinterpret_cast<const MSG*>(lParam);
        // The Enter key is claimed only by an edit with ES_WANTRETURN, so in other edits the
        // dialog's default button still gets it.
        if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN && (state->style & ES_WANTRETURN))
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}
} // namespace

// The class is registered as "Edit" with EditProc, and each window of it gets a new CEdit.
WindowClass EditClass() { return WindowClass{"Edit", EditProc, [] { return std::make_unique<CEdit>(); }}; }
