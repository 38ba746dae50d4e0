/*
 * Keeps Qt's stacking of sibling peers in the model's z-order, where each later sibling lies under
 * the one before it. StackedPeer filters out peers that must not be reordered: the widget itself,
 * peers under another Qt parent, top-level windows and group boxes. StackNewPeer places one new
 * peer, and RestackSiblings rebuilds the whole order from the model's first child down.
 */
#include "host/qt/Stacking.h"

#include "host/qt/Peer.h"
#include "host/qt/QtDisplayDriver.h"
#include "host/win/WinStyles.h"
#include "host/win/WindowApi.h"

namespace {
// The peer of a sibling that takes part in the stacking: a child peer under the same Qt
// parent as `widget`'s, and no group box.
QWidget* StackedPeer(HWND sibling, const QWidget& widget, const QtDisplayDriver& driver)
{
    QWidget* peer = driver.PeerOf(sibling);
    if (!peer || peer == &widget || peer->parentWidget() != widget.parentWidget() || peer->isWindow() ||
        StaysBelowSiblings(*peer))
        return nullptr;
    return peer;
}
} // namespace

void StackNewPeer(HWND window, const QtDisplayDriver& driver)
{
    QWidget* widget = driver.PeerOf(window);
    if (!widget || widget->isWindow() || StaysBelowSiblings(*widget))
        return;
    // The walk goes towards the top of the model's order and stops at the nearest sibling with a
    // usable peer. If there is none, the new widget keeps the top place Qt gave it.
    for (HWND above = GetWindow(window, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV))
        if (QWidget* peer = StackedPeer(above, *widget, driver)) {
            widget->stackUnder(peer);
            return;
        }
}

void RestackSiblings(HWND window, const QtDisplayDriver& driver)
{
    const QWidget* widget = driver.PeerOf(window);
    const HWND parent = GetParent(window);
    if (!widget || widget->isWindow() || !parent)
        return;
    QWidget* above = nullptr;
    // Each peer is put under the one placed before it. Walking from the first child down, Qt's
    // order ends up matching the model's.
    for (HWND sibling = GetWindow(parent, GW_CHILD); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        // The window's own peer is taken directly, because StackedPeer rejects the widget it is
        // compared with.
        QWidget* peer = sibling == window ? driver.PeerOf(window) : StackedPeer(sibling, *widget, driver);
        if (!peer || StaysBelowSiblings(*peer))
            continue;
        if (above)
            peer->stackUnder(above);
        above = peer;
    }
}
