#include "host/win/Bitmap.h"

#include <cstring>

namespace {
constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;

std::uint32_t Read32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t Read16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// The bitmap's information header inside the resource, or null.
const std::uint8_t* InfoHeader(const ResourceEntry& entry)
{
    const auto& data = entry.data;
    std::size_t offset = 0;
    if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M')
        offset = FileHeaderSize;
    if (data.size() < offset + InfoHeaderSize || Read32(data.data() + offset) < InfoHeaderSize)
        return nullptr;
    return data.data() + offset;
}
} // namespace

HBITMAP LoadBitmap(HINSTANCE module, const char* name)
{
    // Like an icon, the bitmap's handle is its resource: valid as long as the module is open.
    HRSRC resource = FindResource(module, name, RT_BITMAP);
    if (!resource || !InfoHeader(*resource))
        return nullptr;
    return reinterpret_cast<HBITMAP>(const_cast<ResourceEntry*>(resource));
}

BOOL GetBitmapInfo(HBITMAP bitmap, BITMAP* info)
{
    if (!bitmap || !info)
        return FALSE;
    const std::uint8_t* header = InfoHeader(*reinterpret_cast<const ResourceEntry*>(bitmap));
    if (!header)
        return FALSE;
    info->bmWidth = static_cast<LONG>(Read32(header + 4));
    info->bmHeight = static_cast<LONG>(Read32(header + 8));
    info->bmBitsPixel = Read16(header + 14);
    return TRUE;
}
