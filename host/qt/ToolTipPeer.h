#pragma once
// The peer of a tool tip (CToolTipCtrl, class "tooltips_class32"): a tip window of the
// desktop's (no frame, never activated, in the desktop's tip colours) that writes the tip's
// text at the size the text needs. The model places a tip in its own screen coordinates,
// which start at the client area of the window that owns the tip; the peer puts the tip at
// that place of the owner's client widget as it shows on the desktop (below its menu bar).

#include "host/qt/WindowPeers.h"

class QLabel;

class ToolTipPeer : public WindowPeer {
public:
    using WindowPeer::WindowPeer;
    // The tip's text, its size and its place after the model.
    void FollowGeometry() override;

protected:
    // Makes the widget a tip window with a text.
    void Attach(QWidget* parent) override;
    bool FollowsDesktopPlace() const override { return false; }
    void ShowText(const QString& text) override;
    QPalette BasePalette() const override { return DesktopPalette(); }

private:
    QLabel* text_ = nullptr;
};
