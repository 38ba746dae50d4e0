#include "host/win/Bitmap.h"

#include "base/ByteOrder.h"

namespace {
constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;

// The bitmap's information header inside the resource, or null.
const std::uint8_t* InfoHeader(const ResourceEntry& entry)
{
    const auto& data = entry.data;
    std::size_t offset = 0;
    if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M')
        offset = FileHeaderSize;
    if (data.size() < offset + InfoHeaderSize || ReadLe32(data.data() + offset) < InfoHeaderSize)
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

std::vector<std::uint8_t> BitmapFileBytes(HBITMAP bitmap)
{
    if (!bitmap)
        return {};
    const auto& data = reinterpret_cast<const ResourceEntry*>(bitmap)->data;
    const std::uint8_t* header = InfoHeader(*reinterpret_cast<const ResourceEntry*>(bitmap));
    if (!header)
        return {};
    if (header != data.data())
        return std::vector<std::uint8_t>(data.begin(), data.end());
    // The pixels follow the information header, the colour masks (bit fields in a 40-byte
    // header) and the colour table.
    const std::uint32_t headerSize = ReadLe32(header);
    const std::uint16_t bits = ReadLe16(header + 14);
    const std::uint32_t compression = ReadLe32(header + 16);
    std::uint32_t colours = ReadLe32(header + 32);
    if (colours == 0 && bits <= 8)
        colours = 1u << bits;
    std::uint64_t offset = FileHeaderSize + headerSize + std::uint64_t{colours} * 4;
    if (headerSize == InfoHeaderSize && compression == 3)
        offset += 12;
    const std::uint64_t size = FileHeaderSize + data.size();
    if (size > 0xFFFFFFFFu || offset > size)
        return {};
    std::vector<std::uint8_t> file(FileHeaderSize, 0);
    file[0] = 'B';
    file[1] = 'M';
    WriteLe32(file, 2, static_cast<std::uint32_t>(size));
    WriteLe32(file, 10, static_cast<std::uint32_t>(offset));
    file.insert(file.end(), data.begin(), data.end());
    return file;
}
