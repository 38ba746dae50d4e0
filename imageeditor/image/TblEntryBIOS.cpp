/*
 * Computes a placed field's size once, both as a 64-bit bit count and as a BitAddress. It places
 * the field by copying the running position and then advancing that position. The 64-bit count
 * lets Place test the end against the 32-bit range before anything changes.
 */
#include "imageeditor/image/TblEntryBIOS.h"

#include "scriptvalues/Except_Base.h"

namespace {

// The last position that a 32-bit byte offset can name, in bits.
constexpr std::uint64_t LastPositionBits = (std::uint64_t(1) << 35) - 1;

} // namespace

TblEntryBIOS::TblEntryBIOS(std::string name, std::optional<std::int32_t> bytes,
                           std::optional<std::int32_t> bits)
    : TableEntry(std::move(name)),
      sizeBits_(std::uint64_t(std::uint32_t(bytes.value_or(0))) * 8 +
                std::uint32_t(bits.value_or(0))),
      size_(std::uint32_t(bytes.value_or(0)), std::uint32_t(bits.value_or(0)))
{
}

void TblEntryBIOS::Place(BitAddress& runningPosition)
{
    // A position at (0xFFFFFFFF, 0) with a 2-byte field reaches 2^35 + 8 bits, past the limit of
    // 2^35 - 1, and is refused.
    if (runningPosition.TotalBits() + sizeBits_ > LastPositionBits) {
        // An entry with an empty name gets the SKIP message; any other entry is named in its
        // message.
        if (GetName().empty())
            throw Except_Base("Script Error: ", "ZulYacc::Parse",
                              "SKIP moves the position beyond the 32-bit address range");
        throw Except_Base("Script Error: ", "ZulYacc::Parse",
                          "Symbol %s lies beyond the 32-bit address range", GetName().c_str());
    }
    location_ = runningPosition;
    runningPosition = runningPosition + size_;
}
