/*
 * Tests that an exception keeps its name and source, formats its description from printf-style
 * arguments, reads null texts as empty, cuts a long description to its limit, and is caught and
 * copied as the base.
 */
#include "scriptvalues/Except_Base.h"

#include <gtest/gtest.h>

namespace {
DECLARE_EXCEPT_KIND(Except_Sample);
}

TEST(ExceptBase, FormatsDescriptionAndKeepsNameAndSource)
{
    Except_Base e("Missing Symbol", "SymbolTable::GetEntry", "Symbol %s not found at %d", "$X", 7);
    EXPECT_STREQ(e.GetName(), "Missing Symbol");
    EXPECT_STREQ(e.GetSource(), "SymbolTable::GetEntry");
    EXPECT_STREQ(e.GetDescription(), "Symbol $X not found at 7");
}

TEST(ExceptBase, UnsetTextsReadEmpty)
{
    Except_Base e(nullptr, nullptr, nullptr);
    EXPECT_STREQ(e.GetName(), "");
    EXPECT_STREQ(e.GetSource(), "");
    EXPECT_STREQ(e.GetDescription(), "");
}

TEST(ExceptBase, LongDescriptionIsCutNotOverflowed)
{
    std::string user(5000, 'x');
    Except_Base e("n", "s", "Search string %s missing", user.c_str());
    EXPECT_EQ(std::string(e.GetDescription()).size(), Except_Base::MaxDescription);
}

TEST(ExceptBase, KindsCatchAsBaseAndCopy)
{
    try {
        // The format is "%s", so the %n inside the argument is copied as text and never read as a
        // conversion.
        throw Except_Sample("Kind", "Src::Op", "%s", "percent %n stays text");
    } catch (const Except_Base& e) {
        Except_Base copy = e;
        EXPECT_STREQ(copy.GetDescription(), "percent %n stays text");
    }
}
