/*
 * Bytes come from one of three places: an open file when loading, a FileReplacement's temporary
 * file when storing, or the in-memory vector for either mode. Each method checks file_ or
 * replacement_ first and falls back to memory, so exactly which constructor was used decides the
 * path.
 */
#include "host/win/Archive.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/RegularFile.h"
#include "host/win/FileReplacement.h"
#include "host/win/FileSystemName.h"

std::uint64_t CArchive::GetLength() const
{
    if (file_)
        return file_->Size();
    if (replacement_)
        return written_;
    return bytes_.size();
}

UINT CArchive::Read(void* buffer, UINT count)
{
    if (!IsLoading())
        throw CArchiveException("read from an archive that stores");
    if (file_) {
        const std::ptrdiff_t got = file_->Read(buffer, count);
        if (got < 0)
            throw CArchiveException(std::string("The file could not be read: ") + std::strerror(file_->ErrorNumber()));
        return UINT(got);
    }
    // In memory the request is clipped to what lies after position_: with 10 bytes, position 8 and
    // count 5, two bytes are copied, and at the end 0 is returned.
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
    if (replacement_) {
        if (!replacement_->Append(std::span(bytes, count)))
            throw CArchiveException(ShownText(replacement_->Error()));
        // written_ lets GetLength answer for a replacement without asking the file.
        written_ += count;
        return;
    }
    bytes_.insert(bytes_.end(), bytes, bytes + count);
}
