/*
 * Locates an indirect field on demand. The pointer is read from a placed field in the image, and
 * the stored pointer base and offset are added to it in bits. The size comes either from the
 * constant or from another placed field's value, counted in bytes. Nothing is cached, so a change
 * to the pointer field's bytes moves the field on its next Resolve.
 */
#include "imageeditor/image/TblEntryIndirect.h"

#include "imageeditor/image/BiosEntryTable.h"

namespace {

// The value of a placed field, read as an unsigned number of at most 32 bits.
std::uint32_t ReadPlacedField(const BiosEntryTable& bios, const BinaryData& image,
                              const std::string& name)
{
    // The lookup uses only the placed-field table, and the read is limited to the 32 bits a DWORD
    // read accepts.
    const FieldPlace field = bios.GetEntry(name);
    return image.GetDWORD(field.location, field.size);
}

} // namespace

TblEntryIndirect::TblEntryIndirect(std::string name, std::string pointerSymbol,
                                   std::string sizeSymbol, std::optional<std::int32_t> size,
                                   std::optional<std::int32_t> offsetBytes,
                                   std::optional<std::int32_t> offsetBits,
                                   const BitAddress& pointerBase)
    : TableEntry(std::move(name)),
      offset_(std::uint32_t(offsetBytes.value_or(0)), std::uint32_t(offsetBits.value_or(0))),
      pointerBase_(pointerBase),
      constantSize_(std::uint32_t(size.value_or(0)), 0),
      pointerSymbol_(std::move(pointerSymbol)),
      sizeSymbol_(std::move(sizeSymbol))
{
}

FieldPlace TblEntryIndirect::Resolve(const BiosEntryTable& bios, const BinaryData& image) const
{
    const std::uint32_t pointer = ReadPlacedField(bios, image, pointerSymbol_);
    // Summed in bits without 32-bit wrap-around: a location past the image is refused
    // here rather than wrapping round to a small offset.
    const std::uint64_t bits =
        std::uint64_t(pointer) * 8 + pointerBase_.TotalBits() + offset_.TotalBits();
    // A location exactly at the image's end passes this test; a later access there fails, since
    // BinaryData refuses an address equal to its size. Example: pointer 0x10, base (0x100, 0) and
    // offset (2, 4) give (0x112, 4).
    if (bits > std::uint64_t(image.GetSize()) * 8)
        throw InvalidAddrError("TblEntryIndirect::Resolve", image.GetSize());
    FieldPlace place;
    // After the test above, bits / 8 is at most the image size, so the byte part fits in 32 bits.
    place.location.SetRaw(std::uint32_t(bits / 8), std::uint32_t(bits % 8));
    place.size = GetSize(bios, image);
    return place;
}

BitAddress TblEntryIndirect::GetSize(const BiosEntryTable& bios, const BinaryData& image) const
{
    // A constant size takes precedence over the size symbol; with neither, the size is (0, 0).
    if (constantSize_.IsNotZero())
        return constantSize_;
    if (sizeSymbol_.empty())
        return BitAddress();
    const std::uint32_t bytes = ReadPlacedField(bios, image, sizeSymbol_);
    // The error reports the size in bits, so 0x40 bytes over a smaller image reports 512.
    if (bytes > image.GetSize())
        throw InvalidSizeError("TblEntryIndirect::GetSize", std::int64_t(bytes) * 8);
    return BitAddress(bytes, 0);
}
