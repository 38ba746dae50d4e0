#include "host/com/Guid.h"

#include <gtest/gtest.h>

namespace {

constexpr GUID Vantrix{0x252D1C7D, 0xA9D2, 0x11D3, {0x91, 0x4E, 0x00, 0x04, 0xAC, 0xD9, 0x9D, 0xFA}};

TEST(Guid, FormatsAndParsesTheRegistryForm)
{
    EXPECT_EQ(FormatGuid(Vantrix), "{252D1C7D-A9D2-11D3-914E-0004ACD99DFA}");
    EXPECT_EQ(FormatGuid(GUID_NULL), "{00000000-0000-0000-0000-000000000000}");
    GUID parsed;
    ASSERT_TRUE(ParseGuid("{252d1c7d-a9d2-11d3-914e-0004acd99dfa}", parsed));
    EXPECT_EQ(parsed, Vantrix);
    ASSERT_TRUE(ParseGuid(FormatGuid(Vantrix), parsed));
    EXPECT_EQ(parsed, Vantrix);
}

TEST(Guid, RefusesAnythingElseAndKeepsTheOldValue)
{
    const char* const bad[] = {
        "",
        "252D1C7D-A9D2-11D3-914E-0004ACD99DFA",
        "{252D1C7D-A9D2-11D3-914E-0004ACD99DF}",
        "{252D1C7D-A9D2-11D3-914E-0004ACD99DFAA}",
        "{252D1C7D-A9D2-11D3-914E-0004ACD99DFA",
        "{252D1C7DA-9D2-11D3-914E-0004ACD99DFA}",
        "{252D1C7D-A9D2-11D3-914E-0004ACD99DFG}",
        "{+52D1C7D-A9D2-11D3-914E-0004ACD99DFA}",
        "{252D1C7D-A9D2-11D3-914E 0004ACD99DFA}",
    };
    for (const char* text : bad) {
        GUID guid = Vantrix;
        EXPECT_FALSE(ParseGuid(text, guid)) << text;
        EXPECT_EQ(guid, Vantrix) << text;
    }
}

} // namespace
