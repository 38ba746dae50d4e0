#pragma once
// The peer of the tree control ("SysTreeView32"): a QTreeWidget of the model's items, every
// one expanded, with the pictures of the tree's image list and bold items in bold; the
// current item follows the model's caret, and a person's click on an item is the tree's own
// pick (WM_HOST_USERPICK), a double click also the model's double click.

#include "host/qt/Peer.h"

class QTreeWidget;

class TreePeer : public WidgetPeer<QTreeWidget> {
public:
    TreePeer(HWND window, QWidget* parent);
    bool Press(QObject* watched, const QPointF& position, UINT modifiers, bool twice) override;

protected:
    void FollowState() override;
    void FillItems() override;
};
