/*
 * Checks FormatGuid's text: upper-case hex in braces, groups of 8-4-4-4-12 digits, zero-padded as
 * GUID_NULL shows.
 */
#include "host/com/Guid.h"

#include <gtest/gtest.h>

namespace {

constexpr GUID Vantrix{0x252D1C7D, 0xA9D2, 0x11D3, {0x91, 0x4E, 0x00, 0x04, 0xAC, 0xD9, 0x9D, 0xFA}};

TEST(Guid, FormatsTheRegistryForm)
{
    EXPECT_EQ(FormatGuid(Vantrix), "{252D1C7D-A9D2-11D3-914E-0004ACD99DFA}");
    EXPECT_EQ(FormatGuid(GUID_NULL), "{00000000-0000-0000-0000-000000000000}");
}

} // namespace
