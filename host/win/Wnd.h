#pragma once
// CWnd: the C++ object of a window. The object and its window have separate lives: the
// object outlives its window (DestroyWindow detaches it, and Create can make a new one),
// and destroying the object destroys its window.
//
// Every message to a window arrives at its object's WindowProc, the one dispatch of the
// window. CWnd::WindowProc reflects WM_COMMAND, WM_NOTIFY and WM_CTLCOLOR* from a child
// back to the child's object first (OnChildNotify), then calls OnCommand / OnNotify, and
// leaves everything else to DefWindowProc, the window class's own behaviour.

#include "host/win/WinMessages.h"
#include "host/win/WinStyles.h"
#include "host/win/WinTypes.h"

#include <string>

class CFont;

class CWnd {
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }
    // The object of a window: the program's own one, or the window class's wrapper.
    static CWnd* FromHandle(HWND window);

    // Creation. A null class name makes a plain window with no behaviour of its own.
    virtual BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id, void* createParams = nullptr);
    BOOL CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, void* createParams = nullptr);
    virtual BOOL DestroyWindow();
    // Takes over an existing window (its messages now come to this object).
    BOOL SubclassWindow(HWND window);

    // Messages.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // Family.
    CWnd* GetParent() const;
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    BOOL IsChild(const CWnd* window) const;
    CWnd* GetNextDlgTabItem(const CWnd* control, BOOL previous = FALSE) const;

    // Style.
    DWORD GetStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);

    // Text and font.
    void SetWindowText(const char* text);
    int GetWindowText(char* buffer, int size) const;
    void GetWindowText(std::string& text) const;
    std::string GetWindowText() const;
    int GetWindowTextLength() const;
    void SetFont(CFont* font, BOOL redraw = TRUE);
    HFONT GetFont() const;
    void SetDlgItemText(int id, const char* text);
    int GetDlgItemText(int id, char* buffer, int size) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;

    // State and place.
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT* rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void GetWindowRect(RECT* rect) const;
    void GetClientRect(RECT* rect) const;
    void ScreenToClient(POINT* point) const;
    void ScreenToClient(RECT* rect) const;
    void ClientToScreen(POINT* point) const;
    void ClientToScreen(RECT* rect) const;

    // Focus.
    CWnd* SetFocus();
    static CWnd* GetFocus();

    // Painting.
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void UpdateWindow();
    BOOL RedrawWindow(const RECT* rect = nullptr, void* region = nullptr,
                      UINT flags = 0x0001 | 0x0100 | 0x0004);

    // Timers.
    UINT_PTR SetTimer(UINT_PTR id, UINT interval, void* unused = nullptr);
    BOOL KillTimer(UINT_PTR id);

    int MessageBox(const char* text, const char* caption = nullptr, UINT type = 0);

    // Dispatch.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The window class's own handling of a message.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // DefWindowProc of the message being handled.
    LRESULT Default();
    // The message loop offers every key press to the windows from the focus up to its
    // top-level window before it is dispatched; TRUE takes the message (it is not
    // dispatched). A frame translates its accelerators here.
    virtual BOOL PreTranslateMessage(MSG*) { return FALSE; }

protected:
    // WM_COMMAND that no reflection took; TRUE when handled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // WM_NOTIFY that no reflection took; TRUE when handled, with the answer in *result.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A message that this window sent to its parent, reflected back; TRUE when this object
    // handled it (the parent then does not see it), with the answer in *result.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // After the last message of the window (WM_NCDESTROY); the object is detached.
    virtual void PostNcDestroy() {}

private:
    friend class WindowSystem;
};
