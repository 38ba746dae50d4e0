#include "imageeditor/image/TblEntryBIOS.h"

TblEntryBIOS::TblEntryBIOS(std::string name, std::optional<std::int32_t> bytes,
                           std::optional<std::int32_t> bits)
    : TableEntry(std::move(name)),
      size_(std::uint32_t(bytes.value_or(0)), std::uint32_t(bits.value_or(0)))
{
}

void TblEntryBIOS::Place(BitAddress& runningPosition)
{
    location_ = runningPosition;
    runningPosition = runningPosition + size_;
}
