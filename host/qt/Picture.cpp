/*
 * Turns the model's bitmap and icon handles into Qt pixmaps, and keeps picture statics and window
 * icons showing the model's current image. PixmapOfBitmap and PixmapOfIcon hand file bytes (the
 * bitmap's BMP file bytes, or the icon's resource data) to QImage to parse.
 * PictureWidget::FollowImage and FollowWindowIcon ask the model for the current handle and convert
 * only when it differs from the one shown last.
 */
#include "host/qt/Picture.h"

#include "host/win/WinStyles.h"
#include "host/win/WindowApi.h"

#include <QIcon>
#include <QImage>
#include <QVariant>

namespace {
bool ShowsIcon(HWND window)
{
    // Only SS_ICON counts as an icon; FollowImage reads every other static type as a bitmap.
    return IsWindow(window) && (GetWindowLong(window, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
}
} // namespace

QPixmap PixmapOfBitmap(HBITMAP bitmap)
{
    const std::vector<std::uint8_t> file = BitmapFileBytes(bitmap);
    QImage image;
    if (file.empty() || !image.loadFromData(file.data(), static_cast<int>(file.size()), "BMP"))
        return {};
    return QPixmap::fromImage(image);
}

QPixmap PixmapOfIcon(HICON icon)
{
    const ResourceEntry* resource = IconResource(icon);
    QImage image;
    if (!resource || resource->data.empty() ||
        !image.loadFromData(resource->data.data(), static_cast<int>(resource->data.size()), "ICO"))
        return {};
    return QPixmap::fromImage(image);
}

PictureWidget::PictureWidget(HWND window, QWidget* parent) : QLabel(parent), window_(window)
{
    // The alignment is taken once, from the style at construction.
    setAlignment(IsWindow(window) && (GetWindowLong(window, GWL_STYLE) & SS_CENTERIMAGE) ? Qt::AlignCenter
                                                                                          : Qt::AlignLeft | Qt::AlignTop);
}

void PictureWidget::FollowImage()
{
    const bool icon = ShowsIcon(window_);
    const auto image =
        reinterpret_cast<const void*>(SendMessage(window_, STM_GETIMAGE, icon ? IMAGE_ICON : IMAGE_BITMAP, 0));
    // The handle is compared, not the pixels. A null handle on the first call equals the initial
    // shown_ and leaves the label empty.
    if (image == shown_)
        return;
    shown_ = image;
    const QPixmap pixmap = icon ? PixmapOfIcon(reinterpret_cast<HICON>(const_cast<void*>(image)))
                                : PixmapOfBitmap(reinterpret_cast<HBITMAP>(const_cast<void*>(image)));
    // A null or unreadable image clears the label instead of keeping the previous picture.
    if (pixmap.isNull())
        clear();
    else
        setPixmap(pixmap);
}

void FollowWindowIcon(QWidget& widget, HWND window)
{
    auto icon = reinterpret_cast<HICON>(SendMessage(window, WM_GETICON, ICON_BIG, 0));
    if (!icon)
        icon = reinterpret_cast<HICON>(SendMessage(window, WM_GETICON, ICON_SMALL, 0));
    if (!icon)
        return;
    const QVariant shown = widget.property("kitIcon");
    // The handle is recorded before conversion, so an icon that does not convert is not tried
    // again until the window's handle changes.
    if (shown.isValid() && shown.value<quintptr>() == reinterpret_cast<quintptr>(icon))
        return;
    widget.setProperty("kitIcon", QVariant::fromValue(reinterpret_cast<quintptr>(icon)));
    if (const QPixmap pixmap = PixmapOfIcon(icon); !pixmap.isNull())
        widget.setWindowIcon(QIcon(pixmap));
}
