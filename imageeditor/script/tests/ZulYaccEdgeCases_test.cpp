// Small scripts at the edges of the script language: strings that end in an escaped
// backslash, positions at the end of the 32-bit address range, conditions and pages nested
// deeply.

#include <gtest/gtest.h>

#include <string>

#include "ScriptBuilderRecorder.h"

namespace {

std::string Script(const std::string& structure, const std::string& page)
{
    return "StructDef " + structure + "\nEndStruct\nBeginInfoBlock Image 0 Thru 1 At 2 EndInfoBlock\n" +
           "Page \"P\" " + page + " EndPage\n";
}

std::string Repeat(const std::string& text, int count)
{
    std::string all;
    all.reserve(text.size() * std::size_t(count));
    for (int i = 0; i < count; ++i)
        all += text;
    return all;
}

struct EdgeCase {
    const char* name;
    std::string script;
    std::string error; // "" when the script parses
    std::string page;  // the page's description, when it parses
};

class ZulYaccEdgeCases : public testing::TestWithParam<EdgeCase> {};

TEST_P(ZulYaccEdgeCases, ParseAsExpected)
{
    const EdgeCase& c = GetParam();
    ScriptBuilderRecorder builder(64);
    EXPECT_EQ(builder.Parse(c.script), c.error);
    if (c.error.empty()) {
        ASSERT_EQ(builder.pages.size(), 1u);
        EXPECT_EQ(builder.pages[0], c.page);
    }
}

const std::string Deep = "$a 1 byte\n#if 1" + Repeat(" == 1", 1000) + "\n$b 1 byte\n#endif";
const std::string TooDeep = "$a 1 byte\n#if 1" + Repeat(" == 1", 200000) + "\n$b 1 byte\n#endif";
const std::string ManyNots = "$a 1 byte\n#if " + Repeat("! ", 100000) + "1\n$b 1 byte\n#endif";

// The body of the outer page (line 4): a title, then `inner` pages each inside the one
// before, one to a line (the first on line 5), each with a title.
std::string NestedPages(int inner)
{
    return "Title \"t\"\n" + Repeat("Page \"P\" Title \"t\"\n", inner) + Repeat("EndPage\n", inner);
}
// The description of `depth` pages each inside the one before.
std::string NestedDescription(int depth)
{
    return Repeat("Page(P)[Title(t)][none]{", depth) + "none" + Repeat("}", depth);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ZulYaccEdgeCases,
    testing::Values(
        // Strings: a backslash takes the next character, so "\\" before the closing quote
        // is one backslash and the quote ends the string.
        EdgeCase{"EscapedBackslashEndsTheString", Script("$a 1 byte", R"(Title "a\\")"), "",
                 R"(Page(P)[Title(a\)][none]{none})"},
        EdgeCase{"WindowsPathInATitle", Script("$a 1 byte", R"(Title "C:\\bios\\")"), "",
                 R"(Page(P)[Title(C:\bios\)][none]{none})"},
        EdgeCase{"EscapedQuoteStaysInTheString", Script("$a 1 byte", R"(Title "a\"b")"), "",
                 R"(Page(P)[Title(a"b)][none]{none})"},
        EdgeCase{"EscapedBackslashThenMore", Script("$a 1 byte", R"(Title "a\\" Title "b")"), "",
                 R"(Page(P)[Title(a\),Title(b)][none]{none})"},
        // The running position stays inside the 32-bit address range.
        EdgeCase{"FieldEndingAtTheLastAddress", Script("$a 0xFFFFFFFF bytes $b 7 bits", "Title \"t\""),
                 "", "Page(P)[Title(t)][none]{none}"},
        EdgeCase{"SkipBeyondTheAddressRange", Script("$a 1 byte SKIP 0xFFFFFFFF bytes $b 1 byte", ""),
                 "SKIP moves the position beyond the 32-bit address range", ""},
        EdgeCase{"FieldBeyondTheAddressRange", Script("$a 0xFFFFFFFF bytes $b 1 byte", ""),
                 "Symbol $b lies beyond the 32-bit address range", ""},
        EdgeCase{"AlignBeyondTheAddressRange", Script("$a 0xFFFFFFFF bytes $b 1 bit ALIGN", ""),
                 "ALIGN moves the position beyond the 32-bit address range", ""},
        // Conditions: up to the documented depth they work; deeper ones are refused.
        EdgeCase{"ConditionAtTheDepthLimit", Script(Deep, "Title \"t\""), "", "Page(P)[Title(t)][none]{none}"},
        EdgeCase{"ConditionTooDeep", Script(TooDeep, ""),
                 "Condition nested deeper than 1000 operators at line 2", ""},
        EdgeCase{"TooManyNots", Script(ManyNots, ""), "Condition nested deeper than 1000 operators at line 2",
                 ""},
        // Pages: 1000 levels are read; the page that opens level 1001 is refused at its line,
        // however deep the script goes on.
        EdgeCase{"PagesAtTheDepthLimit", Script("$a 1 byte", NestedPages(999)), "", NestedDescription(1000)},
        EdgeCase{"PagesTooDeep", Script("$a 1 byte", NestedPages(1000)),
                 "Page nested deeper than 1000 levels at line 1004", ""},
        EdgeCase{"PagesFarTooDeep", Script("$a 1 byte", NestedPages(20000)),
                 "Page nested deeper than 1000 levels at line 1004", ""},
        EdgeCase{"SiblingPagesDoNotNest",
                 Script("$a 1 byte", "Title \"t\"\n" + Repeat("Page \"P\" Title \"t\" EndPage\n", 3000)), "",
                 "Page(P)[Title(t)][none]{" + Repeat("Page(P)[Title(t)][none]{none},", 2999) +
                     "Page(P)[Title(t)][none]{none}}"}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

} // namespace
