#pragma once
// The peer of a picture static (SS_BITMAP or SS_ICON): the model's bitmap or icon (from the
// program's resources, or set with STM_SETIMAGE) at its own size in the static's top-left
// corner, centred with SS_CENTERIMAGE; the static's text (a resource name such as "#137")
// is never shown.

#include "host/win/Bitmap.h"
#include "host/win/Icon.h"

#include <QLabel>
#include <QPixmap>

class PictureWidget : public QLabel {
public:
    PictureWidget(HWND window, QWidget* parent);
    // Shows the image the static holds now (converted again only when it changed).
    void FollowImage();

private:
    HWND window_;
    const void* shown_ = nullptr;
};

// The bitmap or icon as a pixmap; a null pixmap for a null handle or unreadable data.
QPixmap PixmapOfBitmap(HBITMAP bitmap);
QPixmap PixmapOfIcon(HICON icon);

// Gives a top-level window's widget (or a document window's sub-window) the window's icon
// (WM_GETICON, the large one first), when it has one.
void FollowWindowIcon(QWidget& widget, HWND window);
