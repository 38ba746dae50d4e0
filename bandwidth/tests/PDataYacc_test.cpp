// The platform-data language: what a text builds, and the error each bad text gives with
// its line.

#include "bandwidth/PDataYacc.h"
#include "bandwidth/PlatformDataLoad.h"
#include "host/win/MessageBox.h"
#include "testsupport/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A well-formed text around one platform body.
std::string WithPlatform(const std::string& platform)
{
    return "title \"T\";\nversion \"1\";\n" + platform;
}

const char* const kSmallPlatform = "\"P\" : 5 : 1 { ui { color = \"32\" : 32; } }\n";

class PDataTest : public ::testing::Test {
protected:
    // Parses under the start-up handler; the boxes it shows are kept.
    bool Parse(const std::string& text) { return ParsePlatformData(platforms, text); }
    std::string LastBox() const
    {
        return answers.Boxes().empty() ? std::string() : answers.Boxes().back().text;
    }

    ScopedMessageBoxAnswerer answers{[](const MessageBoxRecord&) { return IDOK; }};
    PlatformList platforms;
};

TEST_F(PDataTest, BuildsTitleVersionAndPlatforms)
{
    ASSERT_TRUE(Parse(R"(
        TITLE "Sheet";  Version "2.0";
        "First" : 0x5 : 0b1 {
            Ui {
                osSupport = "A" : 1, "B" : 2;
                MEMCHANNEL = "Dual" : 2;
                memFreq = "667" : 667;
                gfxSpeed = "g" : 0x10;
                isochSlot = "i" : 10;
                color = "" : 16;
                display = "Panel" : 4 { "HDMI" : 9, "VGA" : 2 };
                clocks = "200" : 200 { "400" : 400 };
            }
            defaults {
                "BW_PLATFORM_PARAMETERS.iCursorSize" = 32;
                "BW_PLATFORM_PARAMETERS.iCursorSize" = 128;
                "BW_COMPONENT_CONTROL.bLT" = 0;
                "BW_PLATFORM_PARAMETERS.iIsochTimeslots" = 4294967295;
            }
        }
        "Second" : 7 : 999 { ui { color = "32" : 32; } }
    )"));
    EXPECT_EQ(platforms.GetTitle(), "Sheet");
    EXPECT_EQ(platforms.GetVersion(), "2.0");
    ASSERT_EQ(platforms.Count(), 2u);
    PlatformInfo* first = platforms.GetPlatform(0);
    EXPECT_EQ(first->GetName(), "First");
    EXPECT_EQ(first->GetKey(16, 0), 5001);
    const PlatformUi& ui = first->GetUi();
    ASSERT_EQ(ui.selections[PLATFORM_LIST_OS].size(), 2u);
    EXPECT_EQ(ui.selections[PLATFORM_LIST_OS][1].text, "B");
    EXPECT_EQ(ui.selections[PLATFORM_LIST_OS][1].value, 2);
    EXPECT_EQ(ui.selections[PLATFORM_LIST_MEM_CHANNEL][0].value, 2);
    EXPECT_EQ(ui.selections[PLATFORM_LIST_MEM_FREQ][0].value, 667);
    EXPECT_EQ(ui.selections[PLATFORM_LIST_GFX_SPEED][0].value, 16);
    EXPECT_EQ(ui.selections[PLATFORM_LIST_ISOCH_SLOT][0].value, 10);
    EXPECT_EQ(ui.selections[PLATFORM_LIST_COLOR][0].text, "");
    ASSERT_EQ(ui.displays.size(), 1u);
    EXPECT_EQ(ui.displays[0].value, 4);
    ASSERT_EQ(ui.displays[0].subList.size(), 2u);
    EXPECT_EQ(ui.displays[0].subList[1].text, "VGA");
    ASSERT_EQ(ui.clocks.size(), 1u);
    EXPECT_EQ(ui.clocks[0].subList[0].value, 400);
    const BW_CONTEXT& context = *first->GetContext();
    EXPECT_EQ(context.pPlatformParameters->iCursorSize, 128);
    EXPECT_EQ(context.iComponentControl, 0x1Du);
    EXPECT_EQ(context.pPlatformParameters->iIsochTimeslots, -1);
    EXPECT_EQ(context.pPlatformParameters->iPlatformId, 5);
    EXPECT_EQ(platforms.GetPlatform(1)->GetKey(16, 0), 7999);
    EXPECT_TRUE(answers.Boxes().empty());
}

TEST_F(PDataTest, StringsKeepEscapedQuotesAndComments)
{
    // A backslash or the trigraph ??/ takes the next character, a quote included.
    ASSERT_TRUE(Parse(WithPlatform("// a comment \"with quotes\"\n"
                                   "/* a block\n   comment */ \"Say \\\"hi\\\" ?" "?/\" x\" : 3 : 0 "
                                   "{ ui { color = \"a\" : 1; } }\n")));
    ASSERT_EQ(platforms.Count(), 1u);
    EXPECT_EQ(platforms.GetPlatform(0)->GetName(), "Say \"hi\" ?" "?/\" x");
}

TEST_F(PDataTest, NumbersInTheirThreeForms)
{
    ASSERT_TRUE(Parse(WithPlatform("\"P\" : 0b : 0 { ui { color = \"a\" : 0XfF, \"b\" : 0B101, "
                                   "\"c\" : 0, \"d\" : 4294967295, \"e\" : 0x00000000FFFFFFFF, "
                                   "\"f\" : 0b11111111111111111111111111111111; } }")));
    const auto& colors = platforms.GetPlatform(0)->GetUi().selections[PLATFORM_LIST_COLOR];
    ASSERT_EQ(colors.size(), 6u);
    EXPECT_EQ(colors[4].value, -1) << "leading zeros do not count against the 32 bits";
    EXPECT_EQ(colors[5].value, -1);
    EXPECT_EQ(colors[0].value, 255);
    EXPECT_EQ(colors[1].value, 5);
    EXPECT_EQ(colors[2].value, 0);
    EXPECT_EQ(colors[3].value, -1);
    EXPECT_EQ(platforms.GetPlatform(0)->GetKey(16, 0), 0);
}

TEST_F(PDataTest, ABlockWithIdOutsideTheRangeDisappearsWithItsStatements)
{
    ASSERT_TRUE(Parse(WithPlatform(
        "\"Gone\" : 17 : 0 { ui { color = \"x\" : 1; } defaults { "
        "\"BW_PLATFORM_PARAMETERS.iCoreClock\" = 1; } }\n"
        "\"Kept\" : 15 : 0 { ui { osSupport = \"o\" : 2; } }\n"
        "\"Again\" : 15 : 0 { ui { osSupport = \"p\" : 3; } }\n")));
    ASSERT_EQ(platforms.Count(), 2u);
    PlatformInfo* kept = platforms.GetPlatform(0);
    EXPECT_EQ(kept->GetName(), "Kept");
    EXPECT_TRUE(kept->GetUi().selections[PLATFORM_LIST_COLOR].empty());
    EXPECT_EQ(kept->GetContext()->pPlatformParameters->iCoreClock, 400);
    EXPECT_EQ(platforms.FindById(15000), kept);
}

TEST_F(PDataTest, AnUnknownDefaultShowsItsMessageAndTheParseGoesOn)
{
    ASSERT_TRUE(Parse(WithPlatform(
        "\"P\" : 5 : 0 { ui { color = \"x\" : 1; } defaults { \"bw_component_control.bLT\" = 0; "
        "\"BW_PLATFORM_PARAMETERS.iCursorSize\" = 16; } }")));
    ASSERT_EQ(answers.Boxes().size(), 1u);
    EXPECT_EQ(answers.Boxes()[0].text, "'bw_component_control.bLT' is not a member of BW_CONTEXT");
    EXPECT_EQ(answers.Boxes()[0].caption, "ERROR");
    EXPECT_EQ(platforms.GetPlatform(0)->GetContext()->pPlatformParameters->iCursorSize, 16);
    EXPECT_EQ(platforms.GetPlatform(0)->GetContext()->iComponentControl, 0x1Fu);
}

struct BadText {
    const char* what;
    std::string text;
    int line;
};

class PDataErrorTest : public PDataTest, public ::testing::WithParamInterface<BadText> {};

TEST_P(PDataErrorTest, GivesTheSyntaxErrorBoxWithItsLine)
{
    const BadText& c = GetParam();
    EXPECT_FALSE(Parse(c.text));
    ASSERT_EQ(answers.Boxes().size(), 1u);
    EXPECT_EQ(LastBox(), "Data File Error\nSyntax error line " + std::to_string(c.line));
    EXPECT_EQ(answers.Boxes()[0].owner, nullptr);
    EXPECT_EQ(answers.Boxes()[0].style, MB_OK);
}

const BadText kBadTexts[] = {
    {"version before title", "version \"1\";\ntitle \"T\";\n", 1},
    {"titles is no keyword", "titles \"T\";", 1},
    {"010 is two numbers", WithPlatform("\"P\" : 010 : 0 { ui { color = \"a\" : 1; } }"), 3},
    {"0x alone", WithPlatform("\n\"P\" : 0x : 0 { ui { color = \"a\" : 1; } }"), 4},
    {"a line break inside a string", WithPlatform("\"P\n\" : 1 : 0 { ui { color = \"a\" : 1; } }"),
     3},
    {"an empty ui block", WithPlatform("\"P\" : 1 : 0 {\n ui {\n }\n }"), 5},
    {"no ui block", WithPlatform("\"P\" : 1 : 0 { }"), 3},
    {"an empty defaults block",
     WithPlatform("\"P\" : 1 : 0 { ui { color = \"a\" : 1; }\n defaults { } }"), 4},
    {"an empty list", WithPlatform("\"P\" : 1 : 0 { ui { color = ; } }"), 3},
    {"a real number", WithPlatform("\"P\" : 1.5 : 0 { ui { color = \"a\" : 1; } }"), 3},
    {"parentheses", WithPlatform("\"P\" : (1) : 0 { ui { color = \"a\" : 1; } }"), 3},
    {"a bare word", WithPlatform("\n\n  name : 1 : 0 { ui { color = \"a\" : 1; } }"), 5},
    {"no platform", "title \"T\";\n\nversion \"1\";\n\n", 3},
    {"two titles", "title \"T\";\ntitle \"U\";\n", 2},
    {"the platforms keyword", WithPlatform("platforms"), 3},
    {"a missing semicolon",
     WithPlatform("\"P\" : 1 : 0 {\n ui {\n  color = \"a\" : 1\n }\n}"), 6},
    {"an unknown character", WithPlatform(kSmallPlatform) + "\n#", 5},
    {"a backslash before the line end",
     WithPlatform("\"P\" : 1 : 0 { ui { color = \"a\\\n\" : 1; } }"), 3},
    {"an empty text", "", 1},
    // Numbers are unsigned 32-bit values; a longer one is an error at its line.
    {"a decimal beyond 32 bits",
     WithPlatform("\"P\" : 1 : 0 { ui { color = \"a\" : 1; }\n defaults {\n"
                  " \"BW_PLATFORM_PARAMETERS.iCursorSize\" = 99999999999999999999999; } }"),
     5},
    {"4294967296", WithPlatform("\"P\" : 1 : 0 { ui { color = \"a\" : 4294967296; } }"), 3},
    {"a hexadecimal beyond 32 bits", WithPlatform("\"P\" : 0x100000000 : 0 { ui { color = \"a\" : 1; } }"), 3},
    {"a binary beyond 32 bits",
     WithPlatform("\"P\" : 1 : 0 { ui {\n color = \"a\" : 0b100000000000000000000000000000000; } }"), 4},
};

INSTANTIATE_TEST_SUITE_P(BadTexts, PDataErrorTest, ::testing::ValuesIn(kBadTexts),
                         [](const auto& info) { return case_name::words(info.param.what); });

TEST_F(PDataTest, KeywordsInAnyCase)
{
    for (const char* title : {"title", "Title", "TITLE", "tItLe"}) {
        PlatformList list;
        EXPECT_TRUE(ParsePlatformData(list, std::string(title) + " \"T\"; version \"1\";" +
                                                kSmallPlatform))
            << title;
    }
}

TEST_F(PDataTest, EmptyStringsAreStringsEverywhere)
{
    ASSERT_TRUE(Parse("title \"\"; version \"\"; \"\" : 1 : 0 { ui { color = \"\" : 1; } "
                      "defaults { \"\" = 1; } }"));
    EXPECT_EQ(platforms.GetTitle(), "");
    EXPECT_EQ(platforms.GetPlatform(0)->GetName(), "");
    ASSERT_EQ(answers.Boxes().size(), 1u);
    EXPECT_EQ(LastBox(), "'' is not a member of BW_CONTEXT");
}

} // namespace
