#pragma once
// Chooses a window's peer once, when the window is made: by the model's class name
// (GetClassName) and style for the controls, by the framework object the window is for the
// rest (a tool bar, a status bar, a top-level frame, a document window, a scroll view), a
// plain window otherwise. A new kind of window is a new Peer class and a line here.

#include "host/win/WinTypes.h"

#include <memory>

class Peer;
class QWidget;

// The peer of `window` with its widget as a child of `parent` (null for a top-level window
// without owner; a top-level window with an owner is a window of its own over it), started.
std::unique_ptr<Peer> MakePeer(HWND window, QWidget* parent);
