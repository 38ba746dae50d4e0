/*
 * Wraps a window handle in a C++ object: nearly every method forwards to the matching window API
 * call on m_hWnd. The window system returned by Windows() keeps the link between handles and
 * objects: CreateEx hands it this object, SubclassWindow attaches an existing handle, the
 * destructor detaches before destroying, and FromHandle looks objects up by handle. Messages enter
 * at WindowProc. It offers control notifications to the child's object first, then to OnCommand or
 * OnNotify, and passes the rest to DefWindowProc, which reaches the window class's procedure
 * through the same window system.
 */
#include "host/win/Wnd.h"

#include "host/win/Font.h"
#include "host/win/MessageBox.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

#include <cstring>

CWnd::~CWnd()
{
    if (m_hWnd) {
        // The derived parts of this object are gone: the window's last messages go to its
        // class alone.
        HWND window = m_hWnd;
        Windows().Detach(window);
        ::DestroyWindow(window);
    }
}

// Every wrapper below that returns a CWnd* (GetParent, GetDlgItem, GetNextDlgTabItem, SetFocus,
// GetFocus) turns its handle into an object through this one lookup.
CWnd* CWnd::FromHandle(HWND window) { return Windows().ObjectOf(window); }

BOOL CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id, void* createParams)
{
    // The same as CreateEx with an extended style of 0.
    return CreateEx(0, className, windowName, style, rect, parent, id, createParams);
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, void* createParams)
{
    // The object itself goes to the window system so the new handle can be bound to it. A null
    // parent becomes a null parent handle, giving a window with no parent. This method never
    // assigns m_hWnd; it only reports whether a handle came back.
    HWND window = Windows().Create(this, exStyle, className, windowName, style, rect,
                                   parent ? parent->m_hWnd : nullptr, static_cast<int>(id), createParams);
    return window ? TRUE : FALSE;
}

// With no window this returns FALSE without calling the API. It does not clear m_hWnd itself.
BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

BOOL CWnd::SubclassWindow(HWND window)
{
    // Refuses when this object already has a window or the handle is not a live window, so this
    // path never binds one object to two windows.
    if (m_hWnd || !::IsWindow(window))
        return FALSE;
    Windows().Attach(window, this);
    return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendDlgItemMessage(m_hWnd, id, message, wParam, lParam);
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
// A null window answers FALSE without calling the API.
BOOL CWnd::IsChild(const CWnd* window) const { return window && ::IsChild(m_hWnd, window->m_hWnd); }

CWnd* CWnd::GetNextDlgTabItem(const CWnd* control, BOOL previous) const
{
    return FromHandle(::GetNextDlgTabItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
}

// GetWindowLong returns a signed LONG; the cast keeps the bit pattern, so high style bits such as
// WS_POPUP stay set.
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE)); }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    if (!m_hWnd)
        return FALSE;
    DWORD style = GetStyle();
    // Bits are removed before they are added, so a bit named in both ends up set. Example: style
    // 0x00C0, remove 0x0040, add 0x0001 gives (0x00C0 & ~0x0040) | 0x0001 = 0x0081.
    DWORD changed = (style & ~remove) | add;
    // FALSE means nothing changed (or there is no window). The style is then not rewritten and no
    // SetWindowPos is sent.
    if (changed == style)
        return FALSE;
    ::SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
    // With flags 0 the new style is only stored. Otherwise NOSIZE, NOMOVE and NOZORDER are added,
    // so the caller's flags (for example a frame change) act without moving, sizing or reordering
    // the window.
    if (flags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER);
    return TRUE;
}

void CWnd::SetWindowText(const char* text) { ::SetWindowText(m_hWnd, text); }

int CWnd::GetWindowText(char* buffer, int size) const { return ::GetWindowText(m_hWnd, buffer, size); }

// Reuses the string-returning overload, so both give the same text.
void CWnd::GetWindowText(std::string& text) const { text = GetWindowText(); }

std::string CWnd::GetWindowText() const
{
    int length = GetWindowTextLength();
    // One extra byte holds the terminator that GetWindowText writes. For "abc" the length is 3,
    // the buffer is 4, 3 characters are copied, and the resize leaves "abc".
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    int copied = ::GetWindowText(m_hWnd, text.data(), length + 1);
    // Cutting to the copied count drops the terminator, and any shortfall if the text shrank
    // between the two calls. A failed copy returns 0, which gives an empty string.
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    // A null CFont sends a null font handle. The redraw flag travels in lParam, as WM_SETFONT
    // expects.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), redraw);
}

// WM_GETFONT returns the handle inside the LRESULT, so it is cast back.
HFONT CWnd::GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }

void CWnd::SetDlgItemText(int id, const char* text) { ::SetDlgItemText(m_hWnd, id, text); }

int CWnd::GetDlgItemText(int id, char* buffer, int size) const
{
    return static_cast<int>(::GetDlgItemText(m_hWnd, id, buffer, size));
}

void CWnd::CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
UINT CWnd::IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }

BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(const RECT* rect, BOOL repaint)
{
    // A null rect is ignored. Corners become a size: {10, 20, 110, 70} moves to x 10, y 20 with
    // width 100 and height 50.
    if (rect)
        MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    // A null insertAfter passes a null handle, which is HWND_TOP, unless the flags include
    // SWP_NOZORDER.
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}

void CWnd::GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::ScreenToClient(POINT* point) const { ::ScreenToClient(m_hWnd, point); }

void CWnd::ScreenToClient(RECT* rect) const
{
    // A RECT's left/top and right/bottom are laid out as two POINTs, so mapping two points
    // converts both corners. The null source handle stands for screen coordinates. A null rect is
    // ignored.
    if (rect)
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2);
}

void CWnd::ClientToScreen(POINT* point) const { ::ClientToScreen(m_hWnd, point); }

void CWnd::ClientToScreen(RECT* rect) const
{
    if (rect)
        ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(rect), 2);
}

// SetFocus yields the window that had the focus before, as an object.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

// A null rect marks the whole client area for repainting.
void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(const RECT* rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

BOOL CWnd::RedrawWindow(const RECT* rect, void* region, UINT flags)
{
    return ::RedrawWindow(m_hWnd, rect, region, flags);
}


UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT interval, void* unused) { return ::SetTimer(m_hWnd, id, interval, unused); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

int CWnd::MessageBox(const char* text, const char* caption, UINT type)
{
    return ::MessageBox(m_hWnd, text, caption, type);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // A null child means no reflection. This is the case for a WM_COMMAND from a menu or
    // accelerator, whose lParam is 0.
    HWND child = nullptr;
    switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // For WM_COMMAND and every WM_CTLCOLOR* message, lParam is the handle of the child that
        // sent it.
        child = reinterpret_cast<HWND>(lParam);
        break;
    case WM_NOTIFY:
        // WM_NOTIFY carries a pointer to an NMHDR whose hwndFrom names the sender; a zero lParam
        // is skipped rather than dereferenced.
        if (lParam)
            child = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
        break;
    default:
        // Any other message goes straight to the class's handling; OnCommand, OnNotify and
        // OnChildNotify never see it.
        return DefWindowProc(message, wParam, lParam);
    }
    // A window that names itself as the sender is not reflected to itself. A child with no object
    // is not reflected either.
    if (child && child != m_hWnd) {
        CWnd* object = FromHandle(child);
        // When the child's object takes the message, its answer is returned and this window's own
        // OnCommand or OnNotify is not called.
        if (object && object->OnChildNotify(message, wParam, lParam, &result))
            return result;
    }
    // A handled WM_COMMAND always answers 0.
    if (message == WM_COMMAND && OnCommand(wParam, lParam))
        return 0;
    if (message == WM_NOTIFY && OnNotify(wParam, lParam, &result))
        return result;
    // Unhandled WM_COMMAND and WM_NOTIFY, and WM_CTLCOLOR* that the child declined, fall through
    // to the class's handling.
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Goes through the window system's class procedure for this handle, so a subclassed control
    // keeps the behaviour of its own class.
    return Windows().CallClassProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    const MSG* current = Windows().CurrentMessage(m_hWnd);
    // No current message for this window answers 0 without calling anything.
    if (!current)
        return 0;
    // The message is copied before the call, so what is forwarded does not depend on the pointer
    // staying valid while the message is handled.
    MSG message = *current;
    return DefWindowProc(message.message, message.wParam, message.lParam);
}

// The base handlers decline, so WindowProc passes the message on to DefWindowProc.
BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }
BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }
