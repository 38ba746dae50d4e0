#pragma once
// A top-level window's place as the desktop shows it. When the desktop moves or resizes a
// top-level peer (a window manager, a person dragging its frame), the model's window takes
// the new rectangle through host/win/UserInput (WM_SIZE, WM_MOVE), so a frame lays out its
// bars and client for the size a person sees. The driver's own placing of the peer never
// comes back: each geometry the driver gave the peer is remembered, and the desktop's late
// confirmations of them are not a person's moves.

#include "host/win/WinTypes.h"

#include <QObject>
#include <QRect>

#include <deque>

class QWidget;

// Puts a dialog of Qt's own (a message box, a file dialog) over the middle of its owner's
// window (of the screen without one), kept on the screen; once it shows, it is put there
// again at its final size (a message box takes its size only when it shows).
void CentreOverOwner(QWidget& dialog, const QWidget* owner);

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

    HWND window_;
    QWidget& widget_;
    // The driver's recent placings, oldest first.
    std::deque<QRect> placed_;
    bool queued_ = false;
};
