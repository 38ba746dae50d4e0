#pragma once
// The peer of a grid control: paints the model's grid (fixed rows and columns in the face
// colour, widths and heights from twips, cell text colours and alignment, the current cell
// framed) from FlexGridOf on every paint, so it never holds a copy of the cells.

#include "host/win/WinTypes.h"

#include <QWidget>

class GridWidget : public QWidget {
public:
    GridWidget(HWND window, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HWND window_;
};
