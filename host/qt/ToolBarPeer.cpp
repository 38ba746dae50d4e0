/*
 * Shows a CToolBar as a QToolBar. Rebuild cuts each button's picture from the model's bitmap strip
 * and adds one action or separator per model button. It keeps actions_ index-aligned with the
 * model's button list, with null entries for separators. Refresh copies enabled and checked states
 * onto those actions, and starts a full Rebuild when the button count no longer matches. Clicks go
 * to the bar's parent frame, and hovers go to the model bar.
 */
#include "host/qt/ToolBarPeer.h"

#include "host/qt/PeerInput.h"
#include "host/qt/Text.h"
#include "host/win/ControlBars.h"
#include "host/win/UserInput.h"
#include "host/win/WindowApi.h"

#include <QAction>
#include <QBitmap>
#include <QImage>
#include <QLayout>
#include <QPixmap>

namespace {
// The picture of one button: the strip's part at the button's place, its face colour (the
// colour of the strip's top left pixel, light grey in the programs' strips) transparent.
QPixmap Picture(const QImage& strip, SIZE size, int index)
{
    // A picture index whose cell would run past the strip's right edge gives a null pixmap, and so
    // a text button.
    if (strip.isNull() || index < 0 || (index + 1) * size.cx > strip.width())
        return {};
    // Strips shorter than the button size give a shorter picture rather than reading outside the
    // image.
    QImage part = strip.copy(index * size.cx, 0, size.cx, std::min<int>(size.cy, strip.height()))
                      .convertToFormat(QImage::Format_ARGB32);
    const QRgb face = strip.pixel(0, 0);
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            if (part.pixel(x, y) == face)
                part.setPixel(x, y, qRgba(0, 0, 0, 0));
    return QPixmap::fromImage(part);
}
} // namespace

ToolBarWidget::ToolBarWidget(HWND bar, QWidget* parent) : QToolBar(parent), bar_(bar)
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(16, 15));
    Rebuild();
}

void ToolBarWidget::Rebuild()
{
    // Every action and its tracking entry is dropped before the model is read again.
    clear();
    actions_.clear();
    CToolBar* bar = ToolBarOf(bar_);
    if (!bar)
        return;
    const SIZE size = bar->GetImageSize();
    setIconSize(QSize(size.cx, size.cy));
    const std::vector<std::uint8_t>& bitmap = bar->GetBitmap();
    // The model's bitmap is decoded as BMP data; a strip that fails to decode is null, and every
    // button then shows text.
    const QImage strip = QImage::fromData(bitmap.data(), static_cast<int>(bitmap.size()), "BMP");
    const std::vector<ToolBarButton>& buttons = bar->GetButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const ToolBarButton& button = buttons[i];
        if (button.separator) {
            addSeparator();
            // A null entry keeps actions_ index-aligned with the model's buttons.
            actions_.push_back(nullptr);
            continue;
        }
        const QString tip = FromAnsi(bar->GetToolTipText(static_cast<int>(i)));
        const QPixmap picture = Picture(strip, size, button.image);
        // Without a picture the button shows its tooltip, or its command id as a number when there
        // is no tip.
        QAction* action = picture.isNull() ? addAction(tip.isEmpty() ? QString::number(button.id) : tip)
                                           : addAction(QIcon(picture), tip);
        action->setToolTip(tip);
        const UINT id = button.id;
        const int index = static_cast<int>(i);
        connect(action, &QAction::triggered, this, [this, id] {
            // The click goes to the bar's parent window; a bar without one sends nothing.
            if (HWND frame = GetParent(bar_))
                UserClickToolBarButton(frame, id);
        });
        connect(action, &QAction::hovered, this, [this, index] {
            if (CToolBar* model = ToolBarOf(bar_))
                model->HoverButton(index);
        });
        // The button takes its clicks itself.
        if (QWidget* shown = widgetForAction(action))
            shown->setProperty(kOwnInputProperty, true);
        actions_.push_back(action);
    }
    // The buttons show at once, not after the next layout pass.
    if (layout())
        layout()->activate();
    Refresh();
}

void ToolBarWidget::Refresh()
{
    CToolBar* bar = ToolBarOf(bar_);
    if (!bar)
        return;
    const std::vector<ToolBarButton>& buttons = bar->GetButtons();
    if (buttons.size() != actions_.size()) {
        // A changed button count means a new button list, so everything is built again.
        Rebuild();
        return;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        QAction* action = actions_[i];
        if (!action)
            continue;
        action->setEnabled(buttons[i].enabled);
        // A button is only checkable while the model says it is checked; otherwise it shows as a
        // plain button.
        action->setCheckable(buttons[i].checked);
        action->setChecked(buttons[i].checked);
    }
}

void ToolBarWidget::leaveEvent(QEvent* event)
{
    // Leaving the bar tells the model that no button is hovered.
    if (CToolBar* bar = ToolBarOf(bar_))
        bar->HoverButton(-1);
    QToolBar::leaveEvent(event);
}

ToolBarPeer::ToolBarPeer(HWND window, QWidget* parent) : WidgetPeer(window, new ToolBarWidget(window, parent)) {}

void ToolBarPeer::FollowState() { Shown().Refresh(); }
