#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PreparserTestSupport.h"

namespace {

namespace T = ScriptTerminal;

struct LexCase {
    const char* script;
    std::vector<std::pair<int, std::string>> tokens;
};

TEST(PreparserLexing, LongestMatchAndKeywords)
{
    const LexCase cases[] = {
        {"DECh", {{T::HexH, "DECh"}}},
        {"DEC", {{T::DEC, "DEC"}}},
        {"0b12", {{T::Bin0b, "0b1"}, {T::Decimal, "2"}}},
        {"0b", {{T::BinB, "0b"}}},
        {"10b 101B", {{T::BinB, "10b"}, {T::BinB, "101B"}}},
        {"1Bh 0FFH aH", {{T::HexH, "1Bh"}, {T::HexH, "0FFH"}, {T::HexH, "aH"}}},
        {"0x1F 0XaB 12", {{T::Hex0x, "0x1F"}, {T::Hex0x, "0XaB"}, {T::Decimal, "12"}}},
        {"$ $a_1 & &List_2", {{T::Symbol, "$"}, {T::Symbol, "$a_1"}, {T::ListName, "&"},
                              {T::ListName, "&List_2"}}},
        {"bit bits byte bytes", {{T::Bit, "bit"}, {T::Bit, "bits"}, {T::Byte, "byte"},
                                 {T::Byte, "bytes"}}},
        {"Title TitleB String StringTable Find Find_Ptr_Ref EOF",
         {{T::Title, "Title"}, {T::TitleB, "TitleB"}, {T::String, "String"},
          {T::StringTable, "StringTable"}, {T::Find, "Find"}, {T::Find_Ptr_Ref, "Find_Ptr_Ref"},
          {T::Eof, "EOF"}}},
        {"Title \"a\" ; note", {{T::Title, "Title"}, {T::OpenQuote, "\""}, {T::StringBody, "a"},
                                {T::CloseQuote, "\""}}},
        {"Title \"a\" // note", {{T::Title, "Title"}, {T::OpenQuote, "\""}, {T::StringBody, "a"},
                                 {T::CloseQuote, "\""}}},
        {"\"a\\\"b;c\"", {{T::OpenQuote, "\""}, {T::StringBody, "a\\\"b;c"}, {T::CloseQuote, "\""}}},
        {"\"x?\?/\"y\"", {{T::OpenQuote, "\""}, {T::StringBody, "x?\?/\"y"}, {T::CloseQuote, "\""}}},
        {"\"\"", {{T::OpenQuote, "\""}, {T::CloseQuote, "\""}}},
        {"Page\t\r,", {{T::Page, "Page"}, {T::Comma, ","}}},
        {"$a /* across\n lines */ 2", {{T::Symbol, "$a"}, {T::Decimal, "2"}}},
    };
    for (const LexCase& c : cases) {
        WalkResult r = Walk(c.script);
        ASSERT_EQ(r.error, "") << c.script;
        std::vector<std::pair<int, std::string>> got;
        for (const ParseLexeme& l : r.lexemes)
            got.emplace_back(l.token, l.text);
        EXPECT_EQ(got, c.tokens) << c.script;
    }
}

TEST(PreparserLexing, LexemesCarryTheirLines)
{
    WalkResult r = Walk("Page\n\n/* a\nb */ Title // x\n  EndPage");
    ASSERT_EQ(r.lexemes.size(), 3u);
    EXPECT_EQ(r.lexemes[0].line, 1);
    EXPECT_EQ(r.lexemes[1].line, 4);
    EXPECT_EQ(r.lexemes[2].line, 5);
}

TEST(PreparserLexing, ErrorsEndTheParseWithTheLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Page\n0x1G", "Error parsing at line 2"},
        {"title", "Error parsing at line 1"},
        {"$a = 1", "Error parsing at line 1"},
        {"$a | 1", "Error parsing at line 1"},
        {"Page\n#If 1\n#endif", "Error parsing at line 2"},
        {"#if 1\n#ELIF 1\n#endif", "Error parsing at line 2"},
        {"#if 1\n#elseif 1\n#endif", "Error parsing at line 2"},
        // Syntax errors: a directive needs its condition, stands alone, takes none for #else.
        {"#if", "Error parsing at line 1"},
        {"#if 1\n#else 1\n#endif", "Error parsing at line 2"},
        {"Page #if 1", "Error parsing at line 1"},
        {"Page (", "Error parsing at line 1"},
        {"Page == 1", "Error parsing at line 1"},
        // A string cannot span lines; one left open at the end takes the final line feed.
        {"Title \"abc\nEndPage", "Error parsing at line 1"},
        {"Page\nTitle \"abc", "Error parsing at line 2"},
        // An open block comment swallows the final line feed of its line.
        {"Page\nTitle /* open", "Error parsing at line 2"},
    };
    for (const auto& [script, message] : cases)
        EXPECT_EQ(Walk(script).error, message) << script;
    EXPECT_EQ(Walk("Page\n/* open to the end\nTitle").error, "") << "alone on its line";
}

// NUL bytes are characters of strings and comments like any other: a string keeps them in
// its one body, a comment skips them, and anywhere else one is a character no token starts
// with.
TEST(PreparserLexing, NulBytesStayInsideStringsAndComments)
{
    using namespace std::string_literals;
    const struct {
        std::string script;
        std::vector<std::pair<int, std::string>> tokens;
    } cases[] = {
        {"Title \"a\0b\""s, {{T::Title, "Title"}, {T::OpenQuote, "\""}, {T::StringBody, "a\0b"s}, {T::CloseQuote, "\""}}},
        {"\"\0\0\""s, {{T::OpenQuote, "\""}, {T::StringBody, "\0\0"s}, {T::CloseQuote, "\""}}},
        // A backslash or ??/ before a NUL takes it; the quote after it still ends the string.
        {"\"a\\\0\"$b"s, {{T::OpenQuote, "\""}, {T::StringBody, "a\\\0"s}, {T::CloseQuote, "\""}, {T::Symbol, "$b"}}},
        {"\"?\?/\0\"$b"s, {{T::OpenQuote, "\""}, {T::StringBody, "?\?/\0"s}, {T::CloseQuote, "\""}, {T::Symbol, "$b"}}},
        {"\"\0\\\"x\""s, {{T::OpenQuote, "\""}, {T::StringBody, "\0\\\"x"s}, {T::CloseQuote, "\""}}},
        {"\"a\\\\\0\"\"\0\""s, {{T::OpenQuote, "\""}, {T::StringBody, "a\\\\\0"s}, {T::CloseQuote, "\""},
                             {T::OpenQuote, "\""}, {T::StringBody, "\0"s}, {T::CloseQuote, "\""}}},
        {"$a // x\0y\n2"s, {{T::Symbol, "$a"}, {T::Decimal, "2"}}},
        {"$a ; x\0y \"z\n2"s, {{T::Symbol, "$a"}, {T::Decimal, "2"}}},
        {"$a /* \0\n\0 */ 2"s, {{T::Symbol, "$a"}, {T::Decimal, "2"}}},
    };
    for (const auto& c : cases) {
        WalkResult r = Walk(c.script);
        ASSERT_EQ(r.error, "") << c.script;
        std::vector<std::pair<int, std::string>> got;
        for (const ParseLexeme& l : r.lexemes)
            got.emplace_back(l.token, l.text);
        EXPECT_EQ(got, c.tokens) << c.script;
    }
    EXPECT_EQ(Walk("$a \0"s).error, "Error parsing at line 1");

    // Half a megabyte of NULs in a string and in each kind of comment is read once: the scanner
    // never goes back over a string or comment at each NUL it holds.
    const std::string nuls(std::size_t(1) << 19, '\0');
    WalkResult r = Walk("Title \"" + nuls + "\" // " + nuls + "\n; " + nuls + "\n/* " + nuls + " */ $a");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.lexemes.size(), 5u);
    EXPECT_EQ(r.lexemes[2].text, nuls);
    EXPECT_EQ(r.lexemes[4].text, "$a");
    EXPECT_EQ(r.lexemes[4].line, 3);
}

} // namespace
