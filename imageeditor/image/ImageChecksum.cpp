#include "imageeditor/image/ImageChecksum.h"

#include <algorithm>
#include <cstring>

#include "base/ByteOrder.h"
#include "imageeditor/image/VbiosLayout.h"

using namespace VbiosLayout;

void ImageChecksum::SetRange(std::uint32_t imageBegin, std::uint32_t thru, std::uint32_t at,
                             std::optional<EofFlags> eof)
{
    imageBegin_ = imageBegin;
    thru_ = thru;
    at_ = at;
    eof_ = eof;
}

std::uint8_t ImageChecksum::Compute(std::uint32_t begin, std::uint32_t end, std::uint32_t at,
                                    bool keep) const
{
    // Read through the image, so that a checksum byte outside it is refused.
    std::uint8_t atByte = 0;
    if (!keep)
        atByte = std::uint8_t(image_.GetDWORD(BitAddress(at, 0), BitAddress(1, 0)));
    end = std::min(end, image_.GetSize());
    std::uint8_t sum = 1;
    if (begin < end) {
        sum = 0;
        for (std::uint8_t b : image_.Bytes().subspan(begin, end - begin))
            sum = std::uint8_t(sum + b);
        // The checksum byte itself counts as 0.
        if (!keep && at >= begin && at < end)
            sum = std::uint8_t(sum - atByte);
    }
    return std::uint8_t(0 - sum);
}

std::uint64_t ImageChecksum::NextByte(std::uint64_t from, std::uint64_t last, std::uint8_t value) const
{
    if (from > last)
        return last + 1;
    const std::uint8_t* bytes = image_.Bytes().data();
    const void* found = std::memchr(bytes + from, value, last - from + 1);
    return found ? std::uint64_t(static_cast<const std::uint8_t*>(found) - bytes) : last + 1;
}

bool ImageChecksum::IsTableAt(std::uint64_t offset) const
{
    // The signature and the length word must both lie inside the image.
    if (offset + TableLengthOffset + 2 > image_.GetSize())
        return false;
    return std::memcmp(image_.Bytes().data() + offset, TableSignature, TableSignatureSize) == 0;
}

void ImageChecksum::FindVbios()
{
    romFound_ = false;
    const std::uint64_t size = image_.GetSize();
    if (size < RomHeaderSize)
        return;
    // Only the headers whose signature holds its first byte are read further; `at` is where
    // the signature of the header at `at - RomSignatureOffset` lies.
    const std::uint64_t last = size - RomHeaderSize + RomSignatureOffset;
    const auto first = std::uint8_t(RomSignature & 0xFF);
    for (std::uint64_t at = NextByte(RomSignatureOffset, last, first); at <= last;
         at = NextByte(at + 1, last, first)) {
        const std::uint64_t i = at - RomSignatureOffset;
        if (ReadLe16(image_.Bytes(), i + RomSignatureOffset) != RomSignature)
            continue;
        const std::uint64_t table = i + ReadLe16(image_.Bytes(), i + RomTableOffset);
        // The table the header points to must be one that FindVbt would take, so that
        // "ROM found" and "table found" always describe the same table.
        if (IsTableAt(table)) {
            romFound_ = true;
            romTable_ = std::uint32_t(table);
            return;
        }
    }
}

void ImageChecksum::LowerToImage(std::uint32_t& thru, std::uint32_t& at) const
{
    thru = std::min(thru, image_.GetSize());
    at = std::min(at, image_.GetSize());
}

void ImageChecksum::TakeTable(std::uint32_t offset, std::uint32_t& imageBegin,
                              std::uint32_t& thru, std::uint32_t& at, std::uint8_t& sum)
{
    const std::uint64_t end = std::uint64_t(offset) + ReadLe16(image_.Bytes(), offset + TableLengthOffset);
    imageBegin = offset;
    thru = std::uint32_t(std::min<std::uint64_t>(end, image_.GetSize()));
    if (automaticAt_)
        at = offset + TableChecksumOffset;
    LowerToImage(thru, at);
    sum = Compute(imageBegin, thru, at, true);
}

bool ImageChecksum::FindVbt(std::uint32_t& imageBegin, std::uint32_t& thru, std::uint32_t& at,
                            std::uint8_t& sum)
{
    tableFound_ = false;
    const std::uint64_t size = image_.GetSize();
    if (size >= TableSignatureSize) {
        // Only the offsets that hold the signature's first byte are compared further.
        const std::uint64_t last = size - TableSignatureSize;
        const auto first = std::uint8_t(TableSignature[0]);
        for (std::uint64_t i = NextByte(0, last, first); i <= last; i = NextByte(i + 1, last, first)) {
            if (IsTableAt(i)) {
                TakeTable(std::uint32_t(i), imageBegin, thru, at, sum);
                tableFound_ = true;
                return true;
            }
        }
    }
    LowerToImage(thru, at);
    return false;
}

void ImageChecksum::Analyze(const std::string& /*path*/)
{
    const std::uint32_t last = image_.GetSize() - 1; // what the script's EOF stands for
    FindVbios();
    const bool automatic =
        eof_ ? eof_->range : (imageBegin_ == last && thru_ == last);
    if (automatic) {
        automaticAt_ = eof_ ? eof_->at : at_ == last;
        if (romFound_) {
            // The table of the option ROM, even when another "$VBT" comes first.
            TakeTable(romTable_, imageBegin_, thru_, at_, tableSum_);
            tableFound_ = true;
            mode_ = TableInRom;
        } else if (FindVbt(imageBegin_, thru_, at_, tableSum_)) {
            mode_ = TableAlone;
        } else {
            imageBegin_ = 0;
            thru_ = last;
        }
    } else {
        std::uint32_t scratchBegin = imageBegin_, scratchThru = thru_, scratchAt = at_;
        std::uint8_t scratchSum = 0;
        FindVbt(scratchBegin, scratchThru, scratchAt, scratchSum);
        mode_ = ScriptRange;
    }
    if (!tableFound_) {
        mode_ = ScriptRange;
        automaticAt_ = false;
        tableSum_ = Compute(imageBegin_, thru_, at_, true);
    }
}

void ImageChecksum::Fix()
{
    std::uint8_t value = Compute(imageBegin_, thru_, at_, false);
    if (mode_ == TableInRom)
        value = std::uint8_t(value - tableSum_);
    image_.SetDWORD(BitAddress(at_, 0), BitAddress(1, 0), value);
}
