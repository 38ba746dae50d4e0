#pragma once
// Image lists: pictures of one size, kept in order, that a tree control (TVM_SETIMAGELIST)
// shows beside its items by index. The model keeps each picture as the icon it was made
// from (its resource bytes: IconResource); a display driver reads them by index.

#include "host/win/Icon.h"
#include "host/win/WinTypes.h"

#include <vector>

// Picture formats (ILC_*): colour depth and a transparency mask.
constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR4 = 0x0004;

struct HIMAGELIST__ {
    int cx = 16;
    int cy = 16;
    UINT flags = 0;
    std::vector<HICON> icons;
};
using HIMAGELIST = HIMAGELIST__*;

class CImageList {
public:
    CImageList() = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // The list's handle (null before Create); it lives as long as this object.
    HIMAGELIST GetSafeHandle() { return created_ ? &list_ : nullptr; }

    // An empty list of cx x cy pictures; `initial` and `grow` only size its storage.
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    // Adds the icon's picture; its index, or -1 for no icon (nothing is added).
    int Add(HICON icon);
    int GetImageCount() const { return static_cast<int>(list_.icons.size()); }
    // The picture at an index, or null.
    HICON GetIcon(int index) const;

private:
    HIMAGELIST__ list_;
    bool created_ = false;
};
