/*
 * Puts a TabStripBar over a painted frame in a TabStripWidget. The bar's tab height is forced to
 * the head height derived from the widget's font, and LayOut reapplies it on every resize and font
 * change. FillTabs reads all tab texts through TCM_ messages, and FollowCurrent keeps the selected
 * tab matching the model. The peer turns presses on a tab into the model's pick.
 */
#include "host/qt/TabStrip.h"

#include "host/qt/PeerInput.h"
#include "host/qt/Text.h"
#include "host/win/UserInput.h"
#include "host/win/TabControl.h"
#include "host/win/WindowApi.h"

#include <QEvent>
#include <QFontMetrics>
#include <QSignalBlocker>
#include <QPainter>

#include <algorithm>
#include <string>
#include <string_view>

QSize TabStripBar::tabSizeHint(int index) const
{
    QSize size = QTabBar::tabSizeHint(index);
    // A height of 0, before the first layout, leaves Qt's own height.
    if (tabHeight_ > 0)
        size.setHeight(tabHeight_);
    return size;
}

TabStripWidget::TabStripWidget(QWidget* parent) : QWidget(parent), bar_(new TabStripBar(this))
{
    // The bar draws no base line, since the pane's frame draws the line under the tabs.
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
    bar_->setUsesScrollButtons(true);
    bar_->setFocusPolicy(Qt::NoFocus);
    // The model's focus on the strip shows on the bar, around its current tab.
    setFocusProxy(bar_);
    LayOut();
}

int TabStripWidget::HeadHeight() const
{
    // The model's tab head: a line of the strip's font and a margin of four pixels above and
    // below (14 dialog units of the sheet's font).
    return QFontMetrics(font()).height() + 8;
}

void TabStripWidget::LayOut()
{
    const int head = HeadHeight();
    bar_->setFont(font());
    bar_->SetTabHeight(head);
    // The bar is inset two pixels on each side of the widget.
    bar_->setGeometry(2, 0, std::max(0, width() - 4), head);
    update();
}

int TabStripWidget::TabAt(QPoint at) const { return bar_->tabAt(bar_->mapFrom(this, at)); }

void TabStripWidget::FillTabs(HWND window)
{
    // Signals are blocked so removing and adding tabs reports no current-tab changes back.
    const QSignalBlocker quiet(bar_);
    while (bar_->count() > 0)
        bar_->removeTab(0);
    const int count = static_cast<int>(SendMessage(window, TCM_GETITEMCOUNT, 0, 0));
    std::string buffer;
    for (int i = 0; i < count; ++i) {
        // WholeText asks TCM_GETITEM again with a larger buffer until the whole text fits.
        const std::string_view text = WholeText(buffer, [&](char* room, int size) {
            TCITEM item;
            item.mask = TCIF_TEXT;
            item.pszText = room;
            item.cchTextMax = size;
            SendMessage(window, TCM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        });
        bar_->addTab(WithoutMnemonics(FromAnsi(text)));
    }
    FollowCurrent(window);
}

void TabStripWidget::FollowCurrent(HWND window)
{
    const int current = static_cast<int>(SendMessage(window, TCM_GETCURSEL, 0, 0));
    // A model selection out of the bar's range, such as -1 for none, leaves the bar's current tab
    // unchanged.
    if (bar_->currentIndex() != current && current >= 0 && current < bar_->count()) {
        const QSignalBlocker quiet(bar_);
        bar_->setCurrentIndex(current);
    }
}

void TabStripWidget::paintEvent(QPaintEvent*)
{
    // The pane: the dialog's face inside a frame in the style's outline colour, its top line
    // under the bar, where the current tab covers it.
    QPainter painter(this);
    const int head = HeadHeight();
    // The pane starts one pixel above the head's bottom: with a 13-pixel font line, head is 21 and
    // the frame's top line is at y 20.
    const QRect pane(0, head - 1, width(), std::max(0, height() - head + 1));
    painter.fillRect(pane, palette().window());
    painter.setPen(palette().window().color().darker(140));
    // The rectangle is shrunk by one pixel so its right and bottom lines fall inside the widget.
    painter.drawRect(pane.adjusted(0, 0, -1, -1));
}

void TabStripWidget::resizeEvent(QResizeEvent*) { LayOut(); }

void TabStripWidget::changeEvent(QEvent* event)
{
    // A new font changes the head height, so the bar is laid out again.
    if (event->type() == QEvent::FontChange)
        LayOut();
    QWidget::changeEvent(event);
}

TabStripPeer::TabStripPeer(HWND window, QWidget* parent) : WidgetPeer(window, new TabStripWidget(parent)) {}

bool TabStripPeer::Press(QObject* watched, const QPointF& position, UINT, bool)
{
    const POINT at = PointInPeer(&Shown(), watched, position);
    // The press is always consumed, even when it falls between tabs.
    if (const int tab = Shown().TabAt(QPoint(at.x, at.y)); tab >= 0)
        UserPickItem(Window(), tab);
    return true;
}

void TabStripPeer::FollowState() { Shown().FollowCurrent(Window()); }

void TabStripPeer::FillItems() { Shown().FillTabs(Window()); }
