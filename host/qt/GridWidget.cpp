#include "host/qt/GridWidget.h"

#include "host/qt/Peer.h"
#include "host/qt/Text.h"
#include "host/win/FlexGrid.h"
#include "host/win/WinGdi.h"
#include "host/win/WinStyles.h"

#include <QPainter>

namespace {
constexpr long kTwips = FlexGridControl::kTwipsPerPixel;

Qt::Alignment AlignmentOf(short code, bool fixed)
{
    switch (code) {
    case flexAlignLeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case flexAlignCenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case flexAlignRightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    default: return (fixed ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    }
}
} // namespace

GridWidget::GridWidget(HWND window, QWidget* parent) : QWidget(parent), window_(window)
{
    setAutoFillBackground(false);
}

void GridWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), FromColorRef(GetSysColor(COLOR_APPWORKSPACE)));
    const FlexGridControl* grid = FlexGridOf(window_);
    if (!grid)
        return;
    const QColor face = FromColorRef(GetSysColor(COLOR_BTNFACE));
    const QColor lines = FromColorRef(GetSysColor(COLOR_BTNSHADOW));
    const QColor base = FromColorRef(GetSysColor(COLOR_WINDOW));
    for (long row = 0; row < grid->Rows(); ++row) {
        if (row >= grid->FixedRows() && row < grid->TopRow())
            continue;
        const int top = static_cast<int>(grid->RowPos(row) / kTwips);
        if (top > height())
            break;
        const int rowHeight = static_cast<int>(grid->RowHeight(row) / kTwips);
        for (long col = 0; col < grid->Cols(); ++col) {
            if (col >= grid->FixedCols() && col < grid->LeftCol())
                continue;
            const int left = static_cast<int>(grid->ColPos(col) / kTwips);
            if (left > width())
                break;
            const QRect cell(left, top, static_cast<int>(grid->ColWidth(col) / kTwips), rowHeight);
            const bool fixed = row < grid->FixedRows() || col < grid->FixedCols();
            painter.fillRect(cell, fixed ? face : base);
            painter.setPen(lines);
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            COLORREF colour = grid->CellForeColorAt(row, col);
            if (colour == 0)
                colour = grid->ForeColor();
            painter.setPen(FromColorRef(colour));
            painter.drawText(cell.adjusted(2, 1, -2, -1), AlignmentOf(grid->ColAlignment(col), fixed),
                             FromAnsi(grid->TextMatrix(row, col)));
            if (row == grid->Row() && col == grid->Col() && !fixed) {
                painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
                painter.drawRect(cell.adjusted(1, 1, -2, -2));
            }
        }
    }
}
