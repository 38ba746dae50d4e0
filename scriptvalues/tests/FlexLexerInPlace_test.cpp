#include "TinyLexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string WithEnd(std::string text)
{
    text.push_back('\0');
    text.push_back('\0');
    return text;
}

// Scanning in place gives the same lexemes as scanning a copy, tells where each one's text
// starts, and leaves the text as it was.
TEST(FlexLexerInPlace, SameLexemesAndTheirOffsets)
{
    const std::string text = "7,\n// note\n  \"x y\" 0x1F";
    std::string buffer = WithEnd(text);
    TinyLexer copy(text);
    TinyLexer inPlace(std::span<char>(buffer.data(), buffer.size()), TinyLexer::InPlace{});
    int count = 0;
    while (auto lexeme = inPlace.NextLexeme()) {
        auto copied = copy.NextLexeme();
        ASSERT_TRUE(copied);
        EXPECT_EQ(lexeme->token, copied->token);
        EXPECT_EQ(lexeme->text, copied->text);
        EXPECT_EQ(lexeme->line, copied->line);
        EXPECT_EQ(text.substr(inPlace.GetOffset(), lexeme->text.size()), lexeme->text);
        ++count;
    }
    EXPECT_FALSE(copy.NextLexeme());
    EXPECT_EQ(count, 6);
    EXPECT_EQ(buffer, WithEnd(text));
}

// A text that does not end in two NUL characters is refused before flex sees it.
TEST(FlexLexerInPlace, TextWithoutItsEndIsRefused)
{
    for (std::string buffer : {std::string(), std::string("7"), std::string("7\0", 2)}) {
        try {
            TinyLexer lexer(std::span<char>(buffer.data(), buffer.size()), TinyLexer::InPlace{});
            ADD_FAILURE() << "accepted " << buffer.size() << " bytes";
        } catch (const ParseException& e) {
            EXPECT_EQ(e.GetCode(), ParseError_Input);
        }
    }
}

} // namespace
