#include "host/qt/CaptionRoom.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include <algorithm>

namespace {
// Window managers write captions in a bold face of about 11 points.
constexpr qreal kCaptionPoints = 11;
// Space above and below the caption's letters, and at each end of the bar.
constexpr int kBarPadding = 5;
// The window's icon and its three buttons (minimise, maximise, close): each about as wide as
// the bar is high.
constexpr int kBarSquares = 4;
} // namespace

int CaptionRoom(const QString& caption)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    if (font.pointSizeF() > 0 && font.pointSizeF() < kCaptionPoints)
        font.setPointSizeF(kCaptionPoints);
    const QFontMetrics metrics(font);
    const int bar = metrics.height() + 2 * kBarPadding;
    return metrics.horizontalAdvance(caption) + kBarSquares * bar + 2 * kBarPadding;
}

void KeepCaptionWhole(QMessageBox& box)
{
    // The box takes its layout's minimum width when it shows: a row as wide as the caption
    // needs (inside the layout's margins) raises that minimum.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    const int width = CaptionRoom(box.windowTitle()) - margins.left() - margins.right();
    if (width <= 0)
        return;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  std::max(1, grid->columnCount()));
}
