/*
 * Keeps the image buffer, loads and stores the image file, checks that a field lies inside the
 * image, and searches the image. Each way of filling the buffer (Assign, Attach, Load) leaves at
 * least SpareBytes zero bytes after the image. The field code relies on those spare bytes when it
 * loads whole words near the end of the image.
 */
#include "imageeditor/image/BinaryData.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "base/RegularFile.h"
#include "host/win/FileReplacement.h"
#include "host/win/FileSystemName.h"
#include "imageeditor/image/FindPattern.h"

void BinaryData::Free()
{
    buffer_.clear();
    buffer_.shrink_to_fit();
    size_ = 0;
}

void BinaryData::Assign(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() > MaxSize)
        throw Except_Base("File Error", "BinaryData::Serialize", "Image too large (%zu bytes)",
                          bytes.size());
    // The extra SpareBytes are zero-filled, so word loads past the last image byte read zeros.
    std::vector<std::uint8_t> buffer(bytes.size() + SpareBytes, 0);
    // An empty span may have no data pointer, so the copy is skipped for an empty input.
    if (!bytes.empty())
        std::memcpy(buffer.data(), bytes.data(), bytes.size());
    buffer_ = std::move(buffer);
    size_ = std::uint32_t(bytes.size());
}

void BinaryData::Attach(std::vector<std::uint8_t> buffer, std::uint32_t size)
{
    // The caller's buffer must already include room for the spare bytes; only their size is
    // checked here, not whether they are zero.
    if (size > MaxSize || buffer.size() < std::size_t(size) + SpareBytes)
        throw Except_Base("", "BinaryData::Attach",
                          "Buffer of %zu bytes cannot hold an image of %u bytes", buffer.size(),
                          size);
    buffer_ = std::move(buffer);
    size_ = size;
}

void BinaryData::Load(const std::string& path)
{
    // The old image is freed first, so any failure below leaves an empty image, not a stale one.
    Free();
    RegularFile file;
    const RegularFileStatus status = file.Open(FileSystemName(path));
    // A missing file is reported by its path alone; any other status gets a full description of
    // why it failed.
    if (status != RegularFileStatus::Ok)
        throw Except_Base("File Error", "BinaryData::Serialize", "Could not open file %s",
                          status == RegularFileStatus::Missing
                              ? path.c_str()
                              : DescribeRegularFileStatus(path, status, MaxFileSize, file.ErrorNumber()).c_str());
    // The size is checked before the buffer is allocated, so an oversized file never causes a huge
    // allocation.
    if (file.Size() > MaxFileSize)
        throw Except_Base("File Error", "BinaryData::Serialize", "Could not read file %s",
                          DescribeRegularFileStatus(path, RegularFileStatus::TooLarge, MaxFileSize, 0).c_str());
    const auto length = static_cast<std::size_t>(file.Size());
    std::vector<std::uint8_t> buffer(length + SpareBytes, 0);
    // A short read counts as a failure; the buffer is put in place only after the whole file has
    // been read.
    if (file.Read(buffer.data(), length) != static_cast<std::ptrdiff_t>(length))
        throw Except_Base("File Error", "BinaryData::Serialize", "Could not read file %s",
                          path.c_str());
    buffer_ = std::move(buffer);
    size_ = std::uint32_t(length);
}

void BinaryData::Store(const std::string& path) const
{
    // An empty string from ReplaceFileContents means the write succeeded; any other text is the
    // reason it failed.
    const std::string failure = ReplaceFileContents(FileSystemName(path), Bytes());
    if (!failure.empty())
        throw Except_Base("File Error", "BinaryData::Serialize", "Could not write file %s",
                          failure.c_str());
}

void BinaryData::VerifyAccess(const BitAddress& address, const BitAddress& size) const
{
    // Three checks run in order: the start byte, a zero size, then the end. For a 16-byte image,
    // address (15,4) with size (0,4) ends at bit 128, which is allowed, but size (0,5) raises an
    // overrun.
    if (address.byte >= size_)
        throw InvalidAddrError("BinaryData::VerifyAccess", size_);
    if (size.IsZero())
        throw InvalidSizeError("BinaryData::GetData", 0);
    // The end in bits, computed in 64 bits so that no address or size wraps around.
    if (address.TotalBits() + size.TotalBits() > std::uint64_t(size_) * 8)
        throw DataOverrunError("BinaryData::VerifyAccess", size_);
}

BitAddress BinaryData::FindText(std::string_view text, const BitAddress& start) const
{
    // The length is clamped before the 32-bit cast, so a very long text cannot wrap around to a
    // small count.
    return FindBytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                     std::uint32_t(std::min<std::size_t>(text.size(), MaxSize + 1)), start);
}

BitAddress BinaryData::FindBytes(const std::uint8_t* bytes, std::uint32_t count,
                                 const BitAddress& start) const
{
    // The search covers the image from start's byte up to size_; the result always has bit 0.
    return BitAddress(FindPattern(buffer_.data(), start.byte, size_, bytes, count), 0);
}
