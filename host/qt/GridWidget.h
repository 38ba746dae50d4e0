#pragma once
// The peer of a grid control: paints the model's grid (fixed rows and columns in the face
// colour, widths and heights from twips, cell text colours and alignment, the current cell
// framed) from FlexGridOf on every paint, so it never holds a copy of the cells; and shows
// the scroll bars the control shows (FlexGridControl::ShowsScrollBar) along its bottom and
// right edges, whose use scrolls the model's grid (WM_HSCROLL, WM_VSCROLL).

#include "host/qt/Peer.h"
#include "host/win/WinTypes.h"

#include <QWidget>

class QScrollBar;

class GridWidget : public QWidget {
public:
    GridWidget(HWND window, QWidget* parent);
    // The bars, their places, ranges and positions after the model.
    void FollowScrollBars();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QScrollBar* MakeBar(Qt::Orientation orientation);

    HWND window_;
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
};

// The grid control's peer ("MSFlexGrid").
class GridPeer : public WidgetPeer<GridWidget> {
public:
    GridPeer(HWND window, QWidget* parent);

protected:
    void FollowState() override;
};
