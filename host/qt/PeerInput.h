#pragma once
// A person's mouse and keyboard on the peers, turned into the model's input through
// host/win/UserInput (the path the step files use): the mouse moving over and leaving
// windows (while no button is held), clicks on controls, picks in lists,
// combo boxes, tab strips and trees, clicks at a point of a grid, keys to the model's focus
// window (with Ctrl, Shift and Alt), the close button and activation of top-level windows.
// Qt's own widgets never change themselves: the model's answer comes back to them as
// changes. A key that no window of the model takes (none has the focus, or it is disabled)
// goes on to Qt's own handling.

#include "host/win/WinTypes.h"

#include <QObject>
#include <QPointF>

class QAbstractItemView;
class QtDisplayDriver;
class QWidget;

// A widget of the driver's own that takes a person's input itself (a menu bar, a tool bar's
// buttons, a document window's caption) carries this property: its events are Qt's.
inline constexpr const char* kOwnInputProperty = "hostqtOwnInput";
// The object name of a frame's client widget (below its menu bar), where window coordinates
// start.
inline constexpr const char* kClientName = "hostqtClient";

// A position of `watched` (a widget inside `peer`) in the peer's window coordinates (a frame's
// start below its menu bar).
POINT PointInPeer(QWidget* peer, QObject* watched, const QPointF& position);
// A position of `watched` in the item view's viewport.
QPoint PointInViewport(QAbstractItemView& view, QObject* watched, const QPointF& position);

class PeerInput : public QObject {
public:
    explicit PeerInput(QtDisplayDriver& driver);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QtDisplayDriver& driver_;
};
