#pragma once
// The platform's window calls, over the window model (WindowSystem).

#include "host/win/WinMessages.h"
#include "host/win/WinStyles.h"
#include "host/win/WinTypes.h"

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU idOrMenu, HINSTANCE instance, void* param);
// Destroys the window, its children and the windows it owns. Safe inside the window's own
// handler: the window's state is released only when the outermost message returns, and a
// second call while the first runs does nothing.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
// Registers a window class: its procedure gives every window of the class its behaviour.
void RegisterWindowClass(const char* name, WNDPROC proc);

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
// Handles every posted message (the message loop's work; tests call it to drain).
int DrainMessages();
// The generic window behaviour (text, font, redraw flag, painting, closing).
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Numbers a message by name: the same name (letter case aside) gives the same number.
UINT RegisterWindowMessage(const char* name);

HWND GetParent(HWND window);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);
HWND GetWindow(HWND window, UINT relation);
BOOL IsChild(HWND parent, HWND window);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
LONG GetWindowLong(HWND window, int index);
LONG SetWindowLong(HWND window, int index, LONG value);
int GetClassName(HWND window, char* buffer, int size);

BOOL SetWindowText(HWND window, const char* text);
int GetWindowText(HWND window, char* buffer, int size);
int GetWindowTextLength(HWND window);
BOOL SetDlgItemText(HWND dialog, int id, const char* text);
UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);

BOOL ShowWindow(HWND window, int command);
// Visible itself and every ancestor visible.
BOOL IsWindowVisible(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// Z-order is not modelled: insertAfter is ignored.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL ScreenToClient(HWND window, POINT* point);
BOOL ClientToScreen(HWND window, POINT* point);
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);

HWND SetFocus(HWND window);
HWND GetFocus();
// The active top-level window (WM_ACTIVATE to the old and the new one).
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
// Whether a key is held: the high bit is set while it is down; the low bit while a toggle
// key (caps, num, scroll lock) is on.
short GetKeyState(int virtualKey);

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND window);
BOOL RedrawWindow(HWND window, const RECT* rect, void* region, UINT flags);

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT interval, void* unused);
BOOL KillTimer(HWND window, UINT_PTR id);
// Milliseconds on the model's clock, which only moves when AdvanceClock is called.
DWORD GetTickCount();
void AdvanceClock(DWORD milliseconds);

BOOL Beep(DWORD frequency, DWORD duration);
BOOL MessageBeep(UINT type);

BOOL EndDialog(HWND dialog, int result);

// Rectangles.
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL EqualRect(const RECT* a, const RECT* b);
