#include "host/win/Archive.h"

#include <algorithm>
#include <cstring>

UINT CArchive::Read(void* buffer, UINT count)
{
    if (!IsLoading())
        throw CArchiveException("read from an archive that stores");
    const std::size_t n = std::min<std::size_t>(count, bytes_.size() - position_);
    if (n)
        std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return UINT(n);
}

void CArchive::Write(const void* buffer, UINT count)
{
    if (!IsStoring())
        throw CArchiveException("write to an archive that loads");
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    bytes_.insert(bytes_.end(), bytes, bytes + count);
}
