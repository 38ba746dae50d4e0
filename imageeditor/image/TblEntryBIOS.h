#pragma once
// A placed field: it takes the next bits at the running position when it is defined.

#include <cstdint>
#include <optional>

#include "imageeditor/image/FieldPlace.h"
#include "imageeditor/image/TableEntry.h"

class TblEntryBIOS : public TableEntry {
public:
    // Size (bytes + bits / 8, bits mod 8); an absent count is 0.
    TblEntryBIOS(std::string name, std::optional<std::int32_t> bytes,
                 std::optional<std::int32_t> bits);

    // Location = running position; the running position moves on by the size. A field
    // whose end lies beyond the 32-bit address range is refused (a script error; neither
    // the field nor the running position changes): the position never wraps round.
    void Place(BitAddress& runningPosition);

    const BitAddress& GetLocation() const { return location_; }
    const BitAddress& GetSize() const { return size_; }
    FieldPlace GetPlace() const { return {location_, size_}; }

private:
    std::uint64_t sizeBits_; // the size without 32-bit wrap-around
    BitAddress size_;
    BitAddress location_;
};
