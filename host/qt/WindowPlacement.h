#pragma once
// A top-level window's place as the desktop shows it. When the desktop moves or resizes a
// top-level peer (a window manager, a person dragging its frame), the model's window takes
// the new rectangle through host/win/UserInput (WM_SIZE, WM_MOVE), so a frame lays out its
// bars and client for the size a person sees. The driver's own placing of the peer never
// comes back: each geometry the driver gave the peer is remembered, and the desktop's late
// confirmations of them are not a person's moves.
//
// The model's rectangle of a top-level window is its client area, so a main window at the
// screen's corner would have its caption and close button above the screen under a window
// manager: once the desktop has told the frame's size, a window the driver placed is moved
// so that its frame's top and left edges lie on the screen, and the model is told where it
// then lies. When a window first shows, its frame is fitted into the screen's free area: a
// window the desktop may resize shrinks to it (a main window at a laptop's scale factor),
// and every window's top-left corner lies on the screen. A place a person moves the window
// to stays.

#include "host/win/WinTypes.h"

#include <QObject>
#include <QRect>

#include <deque>

class QWidget;

// Puts a dialog of Qt's own (a message box, a file dialog) over the middle of its owner's
// window (of the screen without one), kept on the screen; once it shows, it is put there
// again at its final size (a message box takes its size only when it shows).
void CentreOverOwner(QWidget& dialog, const QWidget* owner);

// How far a top-level window's frame must move so that its top and left edges, where its
// caption and its buttons lie, are inside the screen's free area `room`.
QPoint FrameShiftIntoRoom(const QRect& frame, const QRect& room);

// Where a top-level window's frame goes when the window first shows: a window the desktop
// may resize (`resizable`) no larger than the screen's free area `room`, and every window
// with its top-left corner inside the room, kept wholly inside where it fits.
QRect FirstFrameInRoom(const QRect& frame, const QRect& room, bool resizable);

class WindowPlacement : public QObject {
public:
    // Watches the peer `widget` of the top-level `window` (it goes with the widget).
    WindowPlacement(HWND window, QWidget& widget);

    // The driver places the widget after the model (a window without WS_THICKFRAME is fixed
    // at that size).
    void Place(const QRect& rect);
    // The driver has just placed the widget after the model.
    void Placed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The model's rectangle that the widget shows now.
    RECT ShownRect() const;
    void FollowDesktop();
    // Moves the widget so that its frame's caption lies on the screen, once the desktop has
    // told the frame's size; true when it moved.
    bool KeepFrameOnScreen();
    // The window's first showing: its frame fitted into the screen (FirstFrameInRoom); true
    // when it moved or shrank.
    bool FitFirstFrame();

    HWND window_;
    QWidget& widget_;
    // The driver's recent placings, oldest first.
    std::deque<QRect> placed_;
    bool queued_ = false;
    // The window has shown once (and its first frame was fitted into the screen).
    bool shownOnce_ = false;
};
