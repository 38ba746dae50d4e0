#pragma once
// The three failures of image access. Each kind has its fixed name and description format;
// the helpers below build one from the operation's name and the value to report.

#include <cstdint>

#include "scriptvalues/Except_Base.h"

DECLARE_EXCEPT_KIND(Except_InvalidAddr);
DECLARE_EXCEPT_KIND(Except_DataOverrun);
DECLARE_EXCEPT_KIND(Except_InvalidSize);

// "Address exceeds binary image boundries, %x" with the image size.
inline Except_InvalidAddr InvalidAddrError(const char* source, std::uint32_t imageSize)
{
    return Except_InvalidAddr("Invalid address", source,
                              "Address exceeds binary image boundries, %x", imageSize);
}

// "Access exceeded past end of binary image (%x)" with the image size.
inline Except_DataOverrun DataOverrunError(const char* source, std::uint32_t imageSize)
{
    return Except_DataOverrun("Data overrun", source,
                              "Access exceeded past end of binary image (%x)", imageSize);
}

// "Invalid size %d" with the size in bits (0 for an empty field).
inline Except_InvalidSize InvalidSizeError(const char* source, std::int64_t bits)
{
    return Except_InvalidSize("Invalid size", source, "Invalid size %lld",
                              static_cast<long long>(bits));
}
