#pragma once
// The peer of a tab strip ("SysTabControl32"): a bar of tabs, one per model item, over a
// framed pane, the area in which a property sheet's pages lie (they are the strip's
// siblings, above it). The bar is as high as the model's tab head (the font's line and a
// margin), so that the pages below it stay clear. The current tab follows the model; a
// person's click on a tab is the model's pick (PeerInput); the model's focus on the strip
// shows as the bar's focus frame.

#include "host/qt/Peer.h"
#include "host/win/WinTypes.h"

#include <QTabBar>
#include <QWidget>

class TabStripBar : public QTabBar {
public:
    explicit TabStripBar(QWidget* parent) : QTabBar(parent) {}
    void SetTabHeight(int height) { tabHeight_ = height; }

protected:
    QSize tabSizeHint(int index) const override;

private:
    int tabHeight_ = 0;
};

class TabStripWidget : public QWidget {
public:
    explicit TabStripWidget(QWidget* parent);

    QTabBar& Bar() { return *bar_; }
    // The tab under a point of this widget, or -1.
    int TabAt(QPoint at) const;
    // The model's tabs again: their texts, then the current one.
    void FillTabs(HWND window);
    void FollowCurrent(HWND window);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int HeadHeight() const;
    void LayOut();

    TabStripBar* bar_;
};

// The tab strip's peer ("SysTabControl32"): a click on a tab is the model's pick.
class TabStripPeer : public WidgetPeer<TabStripWidget> {
public:
    TabStripPeer(HWND window, QWidget* parent);
    bool Press(QObject* watched, const QPointF& position, UINT modifiers, bool twice) override;

protected:
    void FollowState() override;
    void FillItems() override;
};
