#pragma once
// The peers of the "Static" class: a text static (QLabel, aligned and wrapped as its style
// says, its mnemonic marks dropped unless SS_NOPREFIX) and a picture static (SS_BITMAP,
// SS_ICON: PictureWidget, Picture.h).

#include "host/qt/Peer.h"

class PictureWidget;
class QLabel;

class StaticPeer : public WidgetPeer<QLabel> {
public:
    StaticPeer(HWND window, QWidget* parent);

protected:
    void ShowText(const QString& text) override;
    UINT ColourMessage() const override;
};

class PicturePeer : public WidgetPeer<PictureWidget> {
public:
    PicturePeer(HWND window, QWidget* parent);

protected:
    void FollowState() override;
};
