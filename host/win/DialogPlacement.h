#pragma once
// Where a dialog goes on the screen. A template's position is relative to the client area
// of the dialog's owner (to the screen with DS_ABSALIGN or without an owner). A dialog with
// DS_CENTER is centred when it is made; after WM_INITDIALOG a dialog that its handler left
// where it was, at its owner's client origin, is centred too, as the framework does. Centring
// is over the owner (over the screen when the owner is hidden or there is none), kept on the
// screen (its size is the display driver's: the null driver's is 1024 x 768).

#include "host/win/WinTypes.h"

// The top-level window of `window` (itself when it is one), or null.
HWND TopLevelOf(HWND window);
// The screen rectangle of a dialog whose template gives `pixels` (its place and size, turned
// into pixels), made for `owner` (any window of the owner; null: none).
RECT DialogScreenRect(RECT pixels, DWORD style, HWND owner);
// Centres `window` over its parent or owner, kept on the screen.
void CentreWindow(HWND window);
// After WM_INITDIALOG: centres the dialog when its rectangle is still `before` and its corner
// is its owner's client origin.
void CentreUnplacedDialog(HWND dialog, const RECT& before);
