/*
 * Paints a grid control's cells straight from the model's FlexGridControl on each paint, and keeps
 * two Qt scroll bars in step with it. A bar's action becomes a WM_HSCROLL or WM_VSCROLL sent to
 * the model window. FollowScrollBars then reads the model's first row and column back to set each
 * bar's range, value, page and place, and resizes and the peer's FollowState call it as well. The
 * model reports positions and sizes in twips, which are divided by kTwips to get pixels.
 */
#include "host/qt/GridWidget.h"

#include "host/qt/Peer.h"
#include "host/qt/PeerInput.h"
#include "host/qt/Text.h"
#include "host/win/FlexGrid.h"
#include "host/win/WinGdi.h"
#include "host/win/WinMessages.h"
#include "host/win/WinStyles.h"
#include "host/win/WindowApi.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {
// Twips per pixel, the divisor for every position and size the grid reports.
constexpr long kTwips = FlexGridControl::kTwipsPerPixel;

Qt::Alignment AlignmentOf(short code, bool fixed)
{
    switch (code) {
    case flexAlignLeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case flexAlignCenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case flexAlignRightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    // Any other code centres fixed cells and left-aligns the rest, both centred vertically.
    default: return (fixed ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    }
}

// The scroll request of a bar's action, or -1 for none.
int RequestOf(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    default: return -1;
    }
}
} // namespace

GridWidget::GridWidget(HWND window, QWidget* parent)
    : QWidget(parent), window_(window), horizontal_(MakeBar(Qt::Horizontal)), vertical_(MakeBar(Qt::Vertical))
{
    setAutoFillBackground(false);
}

QScrollBar* GridWidget::MakeBar(Qt::Orientation orientation)
{
    auto* bar = new QScrollBar(orientation, this);
    // The bar's own mouse and keys are Qt's; what they do reaches the model as its scrolling.
    bar->setProperty(kOwnInputProperty, true);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->hide();
    connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar, orientation](int action) {
        const int request = RequestOf(action);
        if (request < 0)
            return;
        // The thumb position travels in one word of wParam, so it is clamped to 0..65535; a
        // position of 70000 is sent as 65535.
        const auto position = static_cast<WORD>(std::clamp(bar->sliderPosition(), 0, 0xFFFF));
        SendMessage(window_, orientation == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL,
                    MAKEWPARAM(static_cast<WORD>(request), position), 0);
        // The model's first row or column is the truth.
        FollowScrollBars();
        update();
    });
    return bar;
}

void GridWidget::FollowScrollBars()
{
    const FlexGridControl* grid = FlexGridOf(window_);
    // With no grid model there is nothing to scroll, so both bars are hidden.
    if (!grid) {
        horizontal_->hide();
        vertical_->hide();
        return;
    }
    const SIZE area = grid->CellArea();
    for (const bool vertical : {false, true}) {
        QScrollBar* bar = vertical ? vertical_ : horizontal_;
        if (!grid->ShowsScrollBar(vertical)) {
            bar->hide();
            continue;
        }
        const long fixed = vertical ? grid->FixedRows() : grid->FixedCols();
        const long first = vertical ? grid->TopRow() : grid->LeftCol();
        const long last = vertical ? grid->LastTopRow() : grid->LastLeftCol();
        // Blocked so that setting the range and value emits no signals.
        const QSignalBlocker quiet(bar);
        // The bar counts scrollable lines, with 0 the first line after the fixed ones; with 1
        // fixed row, TopRow 3 and LastTopRow 10, the range is 0..9 and the value is 2. Taking the
        // larger of last and first keeps the value inside the range.
        bar->setRange(0, static_cast<int>(std::max(0L, std::max(last, first) - fixed)));
        bar->setValue(static_cast<int>(first - fixed));
        // A page is the lines in view.
        long shown = 0;
        // The cell area is in pixels and line positions are in twips, so the extent is scaled up
        // before comparing.
        const long extent = (vertical ? area.cy : area.cx) * kTwips;
        // Counts lines from the first shown while each one's far edge fits in the extent; the page
        // step is at least 1.
        for (long i = first; i < (vertical ? grid->Rows() : grid->Cols()); ++i) {
            const long end = vertical ? grid->RowPos(i) + grid->RowHeight(i) : grid->ColPos(i) + grid->ColWidth(i);
            if (end > extent)
                break;
            ++shown;
        }
        bar->setPageStep(static_cast<int>(std::max(1L, shown)));
        bar->setSingleStep(1);
        // The vertical bar fills the strip right of the cells and the horizontal one the strip
        // below them; a negative strip size becomes 0.
        if (vertical)
            bar->setGeometry(area.cx, 0, std::max(0, width() - static_cast<int>(area.cx)), area.cy);
        else
            bar->setGeometry(0, area.cy, area.cx, std::max(0, height() - static_cast<int>(area.cy)));
        bar->show();
    }
}

void GridWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FollowScrollBars();
}

void GridWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor face = FromColorRef(GetSysColor(COLOR_BTNFACE));
    const FlexGridControl* grid = FlexGridOf(window_);
    // With no grid model the whole widget gets the app workspace colour.
    if (!grid) {
        painter.fillRect(rect(), FromColorRef(GetSysColor(COLOR_APPWORKSPACE)));
        return;
    }
    // The bars' corner in the face colour, the cells in what the bars leave.
    painter.fillRect(rect(), face);
    const SIZE area = grid->CellArea();
    const QRect cells(0, 0, area.cx, area.cy);
    painter.fillRect(cells, FromColorRef(GetSysColor(COLOR_APPWORKSPACE)));
    // Clipped so that cells which reach past the area do not draw over the bars.
    painter.setClipRect(cells);
    const QColor lines = FromColorRef(GetSysColor(COLOR_BTNSHADOW));
    const QColor base = FromColorRef(GetSysColor(COLOR_WINDOW));
    for (long row = 0; row < grid->Rows(); ++row) {
        // Scrolled-off rows above TopRow are skipped, while fixed rows are drawn whatever the
        // scroll.
        if (row >= grid->FixedRows() && row < grid->TopRow())
            continue;
        const int top = static_cast<int>(grid->RowPos(row) / kTwips);
        // The loop ends at the first row that starts below the area.
        if (top > cells.height())
            break;
        const int rowHeight = static_cast<int>(grid->RowHeight(row) / kTwips);
        for (long col = 0; col < grid->Cols(); ++col) {
            if (col >= grid->FixedCols() && col < grid->LeftCol())
                continue;
            const int left = static_cast<int>(grid->ColPos(col) / kTwips);
            if (left > cells.width())
                break;
            const QRect cell(left, top, static_cast<int>(grid->ColWidth(col) / kTwips), rowHeight);
            const bool fixed = row < grid->FixedRows() || col < grid->FixedCols();
            painter.fillRect(cell, fixed ? face : base);
            painter.setPen(lines);
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            COLORREF colour = grid->CellForeColorAt(row, col);
            // A cell colour of 0 means the grid's ForeColor.
            if (colour == 0)
                colour = grid->ForeColor();
            painter.setPen(FromColorRef(colour));
            painter.drawText(cell.adjusted(2, 1, -2, -1), AlignmentOf(grid->ColAlignment(col), fixed),
                             FromAnsi(grid->TextMatrix(row, col)));
            // The current cell gets a dotted frame unless it is fixed.
            if (row == grid->Row() && col == grid->Col() && !fixed) {
                painter.setPen(QPen(FromColorRef(GetSysColor(COLOR_WINDOWTEXT)), 1, Qt::DotLine));
                painter.drawRect(cell.adjusted(1, 1, -2, -2));
            }
        }
    }
}

GridPeer::GridPeer(HWND window, QWidget* parent) : WidgetPeer(window, new GridWidget(window, parent)) {}

// Only the bars are reset here; the cells are read from the model at each paint.
void GridPeer::FollowState() { Shown().FollowScrollBars(); }
