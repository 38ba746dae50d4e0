// The main grammar over pages and their items: what the constructors receive.

#include <gtest/gtest.h>

#include "ScriptBuilderRecorder.h"

namespace {

using Texts = std::vector<std::string>;

struct ItemCase {
    const char* name;
    const char* script;
    const char* item;
};

class ZulYaccItem : public testing::TestWithParam<ItemCase> {};

// Wraps each item alone in a page. The description lists items in the first brackets, the table in
// the second and sub-pages in braces, with none marking an empty part. The items name &l and $s,
// which WithPages never defines, and still parse.
TEST_P(ZulYaccItem, ReachesItsConstructor)
{
    ScriptBuilderRecorder builder;
    ASSERT_EQ(builder.Parse(WithPages(std::string("Page \"P\"\n") + GetParam().script +
                                      "\nEndPage")),
              "");
    ASSERT_EQ(builder.pages.size(), 1u);
    EXPECT_EQ(builder.pages[0], std::string("Page(P)[") + GetParam().item + "][none]{none}");
}

// Adjacent strings join, and so do the strings after Help, which print quoted: Help "h" "i" gives
// "hi". Each EditNum format word picks its own item kind.
INSTANTIATE_TEST_SUITE_P(
    Items, ZulYaccItem,
    testing::Values(
        ItemCase{"Title", "Title \"T\"", "Title(T)"},
        ItemCase{"TitleB", "TitleB \"B\"", "TitleB(B)"},
        ItemCase{"AdjacentStrings", "Title \"a\" \"b\"", "Title(ab)"},
        ItemCase{"Escapes", "Title \"a\\tb\\\"\"", "Title(a\tb\")"},
        ItemCase{"Combo", "Combo $a, \"A\", &l", "Combo($a,A,&l,none)"},
        ItemCase{"ComboHelp", "Combo $a, \"A\", &l, Help \"h\" \"i\"", "Combo($a,A,&l,\"hi\")"},
        ItemCase{"EditHex", "EditNum $a, \"A\", HEX", "EditHex($a,A,none)"},
        ItemCase{"EditHexHelp", "EditNum $a, \"A\", HEX, Help \"h\"", "EditHex($a,A,\"h\")"},
        ItemCase{"EditHexEnd", "EditNum $a, \"A\", EHEX", "EditHexEnd($a,A,none)"},
        ItemCase{"EditHexEndHelp", "EditNum $a, \"A\", EHEX, Help \"h\"",
                 "EditHexEnd($a,A,\"h\")"},
        ItemCase{"EditDec", "EditNum $a, \"A\", DEC", "EditDec($a,A,none)"},
        ItemCase{"EditDecHelp", "EditNum $a, \"A\", DEC, Help \"h\"", "EditDec($a,A,\"h\")"},
        ItemCase{"EditBin", "EditNum $a, \"A\", BIN", "EditBin($a,A,none)"},
        ItemCase{"EditBinHelp", "EditNum $a, \"A\", BIN, Help \"h\"", "EditBin($a,A,\"h\")"},
        ItemCase{"EditBinEnd", "EditNum $a, \"A\", EBIN", "EditBinEnd($a,A,none)"},
        ItemCase{"EditBinEndHelp", "EditNum $a, \"A\", EBIN, Help \"h\"",
                 "EditBinEnd($a,A,\"h\")"},
        ItemCase{"EditText", "EditText $a, \"A\"", "EditText($a,A,none)"},
        ItemCase{"EditTextHelp", "EditText $a, \"A\", Help \"h\"", "EditText($a,A,\"h\")"},
        ItemCase{"MultiText", "MultiText $a, \"A\"", "MultiText($a,A,none)"},
        ItemCase{"MultiTextHelp", "MultiText $a, \"A\", Help \"h\"", "MultiText($a,A,\"h\")"},
        ItemCase{"Link", "Link \"Go\", \"P\\\\Q\"", "Link(Go,P\\Q,none)"},
        ItemCase{"LinkHelp", "Link \"Go\", \"Q\", Help \"h\"", "Link(Go,Q,\"h\")"},
        ItemCase{"StringTable", "StringTable $s, String \"x\" String \"y\" \"z\"",
                 "StringTable($s,\"x\",\"yz\",none)"},
        ItemCase{"StringTableHelp", "StringTable $s, String \"x\", Help \"h\"",
                 "StringTable($s,\"x\",\"h\")"},
        ItemCase{"SeveralItemsInOrder", "Title \"1\"\nEditText $a, \"2\"\nTitleB \"3\"",
                 "Title(1),EditText($a,2,none),TitleB(3)"}),
    [](const testing::TestParamInfo<ItemCase>& info) { return info.param.name; });

// Each column prints as name:bytes/bits/format. A width given in bytes leaves bits at 0, and a
// width in bits leaves bytes at 0. The format number is 0 for HEX, 1 for EHEX, 2 for DEC and 3 for
// BIN, and 0x7 bits reads as 7. The table's Help follows after the last column and a comma.
TEST(ZulYaccPages, TableColumnsCarryWidthAndFormat)
{
    ScriptBuilderRecorder builder;
    ASSERT_EQ(builder.Parse(WithPages("Page \"P\"\nTable $t \"T\",\n"
                                      "Column \"a\", 1 byte, HEX\nColumn \"b\", 3 bits, HEX\n"
                                      "Column \"c\", 2 bytes, EHEX\nColumn \"d\", 4 bits, EHEX\n"
                                      "Column \"e\", 1 byte, DEC\nColumn \"f\", 5 bits, DEC\n"
                                      "Column \"g\", 1 byte, BIN\nColumn \"h\", 0x7 bits, BIN\n"
                                      ", Help \"th\"\nEndPage")),
              "");
    EXPECT_EQ(builder.pages[0],
              "Page(P)[none][Table($t,T,a:1/0/0,b:0/3/0,c:2/0/1,d:0/4/1,e:1/0/2,f:0/5/2,g:1/0/3,"
              "h:0/7/3,\"th\")]{none}");
}

// Covers the accepted forms: items alone, items with sub-pages, items with a table, items with a
// table and sub-pages, a table alone, and a table with sub-pages. A page with no items or only
// sub-pages is a syntax error.
TEST(ZulYaccPages, TheSixPageForms)
{
    ScriptBuilderRecorder builder;
    const char* table = "Table $t \"T\", Column \"c\", 1 byte, HEX";
    const char* sub = "Page \"S\" Title \"s\" EndPage";
    const std::string script = std::string("Page \"A\" Title \"a\" EndPage\n") +
                               "Page \"B\" Title \"b\" " + sub + " EndPage\n" +
                               "Page \"C\" Title \"c\" " + table + " EndPage\n" +
                               "Page \"D\" Title \"d\" " + table + " " + sub + " EndPage\n" +
                               "Page \"E\" " + table + " EndPage\n" +
                               "Page \"F\" " + table + " " + sub + " " + sub + " EndPage";
    ASSERT_EQ(builder.Parse(WithPages(script)), "");
    const std::string t = "Table($t,T,c:1/0/0,none)";
    const std::string s = "Page(S)[Title(s)][none]{none}";
    EXPECT_EQ(builder.pages,
              (Texts{"Page(A)[Title(a)][none]{none}", "Page(B)[Title(b)][none]{" + s + "}",
                     "Page(C)[Title(c)][" + t + "]{none}",
                     "Page(D)[Title(d)][" + t + "]{" + s + "}", "Page(E)[none][" + t + "]{none}",
                     "Page(F)[none][" + t + "]{" + s + "," + s + "}"}));
}

// Only top-level pages reach AddPages. Nested pages appear inside their parent's braces, and each
// level keeps script order.
TEST(ZulYaccPages, NestedPagesKeepScriptOrder)
{
    ScriptBuilderRecorder builder;
    ASSERT_EQ(builder.Parse(WithPages("Page \"Top\" Title \"t\"\n"
                                      "  Page \"One\" Title \"1\"\n"
                                      "    Page \"Deep\" Title \"d\" EndPage\n"
                                      "  EndPage\n"
                                      "  Page \"Two\" Title \"2\" EndPage\n"
                                      "EndPage\n"
                                      "Page \"Last\" Title \"l\" EndPage")),
              "");
    EXPECT_EQ(builder.pages,
              (Texts{"Page(Top)[Title(t)][none]{Page(One)[Title(1)][none]{Page(Deep)[Title(d)]"
                     "[none]{none}},Page(Two)[Title(2)][none]{none}}",
                     "Page(Last)[Title(l)][none]{none}"}));
}

// Intern items are still made by the factory, so they show in items, but they are left out of
// their page.
TEST(ZulYaccPages, InternItemsAreBuiltAndDropped)
{
    ScriptBuilderRecorder builder;
    ASSERT_EQ(builder.Parse(WithPages("Page \"P\"\n"
                                      "EditNum $a, \"X\", HEX Intern\n"
                                      "Title \"kept\"\n"
                                      "EditText $a, \"Y\" Intern\n"
                                      "TitleB \"also kept\"\n"
                                      "EndPage")),
              "");
    EXPECT_EQ(builder.pages, (Texts{"Page(P)[Title(kept),TitleB(also kept)][none]{none}"}));
    EXPECT_EQ(builder.items, (Texts{"EditHex($a,X,none)", "Title(kept)", "EditText($a,Y,none)",
                                    "TitleB(also kept)"}));
}

// A page whose only item is Intern prints [] rather than [none], since its item part is present
// but empty.
TEST(ZulYaccPages, AnInternItemAloneLeavesThePageWithoutItems)
{
    ScriptBuilderRecorder builder;
    ASSERT_EQ(builder.Parse(WithPages("Page \"P\" Title \"gone\" Intern EndPage")), "");
    EXPECT_EQ(builder.pages, (Texts{"Page(P)[][none]{none}"}));
}

// Page Q has no items, which is a syntax error, so AddPages never runs even though the item of
// page P was already made.
TEST(ZulYaccPages, PagesReachTheDocumentOnlyWhenTheScriptIsAccepted)
{
    ScriptBuilderRecorder builder;
    EXPECT_NE(builder.Parse(WithPages("Page \"P\" Title \"T\" EndPage\nPage \"Q\" EndPage")), "");
    EXPECT_TRUE(builder.pages.empty());
    EXPECT_EQ(builder.items, (Texts{"Title(T)"}));
}

TEST(ZulYaccPages, EmptyStringIsReportedAtItsClosingQuote)
{
    ScriptBuilderRecorder builder;
    EXPECT_EQ(builder.Parse(WithPages("Page \"P\"\nTitle\n\"\"\nEndPage")),
              "Error parsing at line 4");
}

} // namespace
