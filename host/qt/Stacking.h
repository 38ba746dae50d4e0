#pragma once
// The peers of sibling windows lie as the model stacks the windows: the first child on top
// and each later one under it (a dialog's controls in its template's order), a window that
// SetWindowPos moves at its new place. Qt puts a new widget over its siblings, so each peer
// is put under the peer of the sibling above it. Group boxes stay at the bottom (ButtonPeers.h):
// they only frame their siblings, which must take the mouse inside them. Widgets that are
// not peers (a view's scroll bar, the area of document windows) keep their places.

#include "host/win/WinTypes.h"

class QtDisplayDriver;

// Puts a new window's peer under the peer of the nearest sibling above it.
void StackNewPeer(HWND window, const QtDisplayDriver& driver);
// Lays the peers of the window's siblings (the window's own included) in the model's order.
void RestackSiblings(HWND window, const QtDisplayDriver& driver);
