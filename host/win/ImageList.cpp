/*
 * CImageList wraps one HIMAGELIST__ whose handle is its own address. Create may be called again;
 * it replaces the whole list and drops the icons added before.
 */
#include "host/win/ImageList.h"

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    if (cx <= 0 || cy <= 0 || initial < 0 || grow < 0)
        return FALSE;
    list_ = HIMAGELIST__{cx, cy, flags, {}};
    list_.icons.reserve(static_cast<std::size_t>(initial));
    created_ = true;
    return TRUE;
}

int CImageList::Add(HICON icon)
{
    if (!created_ || !icon)
        return -1;
    list_.icons.push_back(icon);
    // The new icon is last, so its index is the count minus one.
    return GetImageCount() - 1;
}

HICON CImageList::GetIcon(int index) const
{
    return index >= 0 && index < GetImageCount() ? list_.icons[static_cast<std::size_t>(index)] : nullptr;
}
