#pragma once
// The peer of the tree control ("SysTreeView32"): a QTreeWidget of the model's items, each
// open or closed as the model holds it (with its button when it has children), with the
// pictures of the tree's image list and bold items in bold; the current item follows the
// model's caret. A person's click on an item is the tree's own pick (WM_HOST_USERPICK), a
// double click on it the model's double click there, and a press on an item's button the
// model's click on its button, so that opening and closing go through the model
// (TVN_ITEMEXPANDING, TVN_ITEMEXPANDED) as the keys do.

#include "host/qt/Peer.h"

class QTreeWidget;

class TreePeer : public WidgetPeer<QTreeWidget> {
public:
    TreePeer(HWND window, QWidget* parent);
    bool Press(QObject* watched, const QPointF& position, UINT modifiers, bool twice) override;

protected:
    void FollowState() override;
    void FillItems() override;
    // The model paints nothing of a tree: it is the desktop's.
    QPalette BasePalette() const override { return DesktopPalette(); }
};
