#pragma once
// A person's mouse and keyboard on the peers, turned into the model's input through
// host/win/UserInput (the path the step files use): clicks on controls, picks in lists,
// combo boxes, tab strips and trees, clicks at a point of a grid, keys to the model's focus
// window, the close button and activation of top-level windows. Qt's own widgets never
// change themselves: the model's answer comes back to them as changes.

#include <QObject>

class QtDisplayDriver;

class PeerInput : public QObject {
public:
    explicit PeerInput(QtDisplayDriver& driver);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QtDisplayDriver& driver_;
};
