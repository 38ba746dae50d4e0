// The parser glue over the tiny grammar: borrow versus take, lifetimes of values, misuse
// errors, lexical and syntax errors, and the next-lexeme hook.
#include "TinyGrammarParser.h"
#include "TinyLexer.h"

#include "scriptvalues/ParseInput.h"
#include "scriptvalues/Phrase_List.h"
#include "scriptvalues/PhraseIntConst.h"
#include "scriptvalues/PhraseListSelection.h"
#include "scriptvalues/Phrase_String.h"
#include "scriptvalues/Yacc.h"
#include "testsupport/CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

// A decimal value that counts how many of its kind are alive.
class CountedDecInt : public PhraseDecInt {
public:
    CountedDecInt(const char* text, int& alive) : PhraseDecInt(text), alive_(alive) { ++alive_; }
    ~CountedDecInt() override { --alive_; }

private:
    int& alive_;
};

// The tiny grammar's parser. Each production runs its action below unless a test installs
// its own for that production.
class TinyYacc : public Yacc<Phrase> {
public:
    using Action = std::function<Phrase*(TinyYacc&)>;

    int alive = 0;                         // CountedDecInt values alive
    std::vector<int> reduced;              // production numbers in reduce order
    std::unique_ptr<Phrase_List> result;   // the list of the whole input
    std::map<int, Action> actions;         // test actions by production

    void Parse(const std::string& text)
    {
        TinyLexer lexer(text);
        SetLexer(&lexer);
        Run<tinygrammar::Tables>();
        SetLexer(nullptr);
    }

    ParseStackElement* Reduce(int production, int size) override
    {
        reduced.push_back(production);
        auto custom = actions.find(production);
        Phrase* value = custom != actions.end() ? custom->second(*this) : Act(production, size);
        return new StackElement<Phrase>(value);
    }

    Phrase* Act(int production, int size)
    {
        switch (production) {
        case 1: // Input: Items
            result.reset(static_cast<Phrase_List*>(TakePhrase(0)));
            return nullptr;
        case 2: { // Items: Items "," Item
            auto* list = static_cast<Phrase_List*>(TakePhrase(0));
            list->Append(TakePhrase(2));
            return list;
        }
        case 3: // Items: Item
            return new Phrase_List(TakePhrase(0));
        case 4: // Item: Number
        case 5: // Item: String
            return TakePhrase(0);
        case 6: // Item: "pair" Number String (borrowed: the pair copies them)
            return new PhraseListSelection(*static_cast<PhraseIntConst*>(GetPhrase(1)),
                                           *static_cast<Phrase_String*>(GetPhrase(2)));
        case 7: // Number: decimal
            return new CountedDecInt(GetLexemeText(0), alive);
        case 8: // Number: 0x literal
            return new PhraseHexInt(GetLexemeText(0));
        case 9: // String: quote body quote
            return new Phrase_String(GetLexemeText(1));
        case 10: // String: quote quote
            EXPECT_EQ(size, 2);
            return new Phrase_String("");
        }
        ADD_FAILURE() << "unknown production " << production;
        return nullptr;
    }
};

std::int32_t IntAt(const Phrase_List& list, std::size_t i)
{
    auto* value = dynamic_cast<PhraseIntConst*>(list.GetAt(i));
    EXPECT_NE(value, nullptr) << "entry " << i;
    return value ? value->GetValue() : 0;
}

TEST(ParserGlue, ReducesByProductionNumberInBottomUpOrder)
{
    TinyYacc parser;
    parser.Parse("7, 0x10");
    EXPECT_EQ(parser.reduced, (std::vector<int>{7, 4, 3, 8, 4, 2, 1}));
    ASSERT_TRUE(parser.result);
    ASSERT_EQ(parser.result->GetCount(), 2u);
    EXPECT_EQ(IntAt(*parser.result, 0), 7);
    EXPECT_EQ(IntAt(*parser.result, 1), 16);
}

TEST(ParserGlue, TakenValuesLiveOnAndBorrowedOnesDieWithTheirElement)
{
    TinyYacc parser;
    parser.Parse("1, pair 2 \"two\", 3");
    ASSERT_TRUE(parser.result);
    ASSERT_EQ(parser.result->GetCount(), 3u);
    // 1 and 3 were taken into the list; the borrowed 2 was copied into the pair and died.
    EXPECT_EQ(parser.alive, 2);
    auto* pair = dynamic_cast<PhraseListSelection*>(parser.result->GetAt(1));
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->GetValue(), 2);
    EXPECT_STREQ(pair->GetText(), "two");
    parser.result.reset();
    EXPECT_EQ(parser.alive, 0);
}

TEST(ParserGlue, AfterTakeTheElementHoldsNone)
{
    TinyYacc parser;
    parser.actions[4] = [](TinyYacc& p) {
        Phrase* taken = p.TakePhrase(0);
        EXPECT_NE(taken, nullptr);
        EXPECT_EQ(p.GetPhrase(0), nullptr);
        EXPECT_EQ(p.TakePhrase(0), nullptr);
        return taken;
    };
    parser.Parse("5");
    ASSERT_TRUE(parser.result);
    EXPECT_EQ(IntAt(*parser.result, 0), 5);
    EXPECT_EQ(parser.alive, 1);
}

TEST(ParserGlue, StringBodiesDecodeEscapesAndEmptyStringsParse)
{
    TinyYacc parser;
    parser.Parse("\"a\\tb\", \"\", \"q\\\"x\"");
    ASSERT_TRUE(parser.result);
    ASSERT_EQ(parser.result->GetCount(), 3u);
    EXPECT_STREQ(static_cast<Phrase_String*>(parser.result->GetAt(0))->GetText(), "a\tb");
    EXPECT_STREQ(static_cast<Phrase_String*>(parser.result->GetAt(1))->GetText(), "");
    EXPECT_STREQ(static_cast<Phrase_String*>(parser.result->GetAt(2))->GetText(), "q\"x");
}

struct MisuseCase {
    const char* name;
    int production;
    std::function<void(TinyYacc&)> misuse;
};

class ParserGlueMisuse : public testing::TestWithParam<MisuseCase> {};

TEST_P(ParserGlueMisuse, RaisesPositionErrorAndReleasesEveryValue)
{
    TinyYacc parser;
    parser.actions[GetParam().production] = [&](TinyYacc& p) -> Phrase* {
        GetParam().misuse(p);
        ADD_FAILURE() << "misuse not refused";
        return nullptr;
    };
    try {
        parser.Parse("1, 2, \"s\"");
        FAIL() << "parse succeeded";
    } catch (const ParseException& e) {
        EXPECT_EQ(e.GetCode(), ParseError_Position) << e.GetMessage();
    }
    // The values already built on the stack were released with their elements.
    EXPECT_EQ(parser.alive, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParserGlueMisuse, testing::Values(
    MisuseCase{"GetPhraseAtTerminal", 9, [](TinyYacc& p) { p.GetPhrase(1); }},
    MisuseCase{"TakePhraseAtTerminal", 2, [](TinyYacc& p) { p.TakePhrase(1); }},
    MisuseCase{"LexemeTextAtNonterminal", 4, [](TinyYacc& p) { p.GetLexemeText(0); }},
    MisuseCase{"PositionBeyondProduction", 2, [](TinyYacc& p) { p.GetPhrase(3); }},
    MisuseCase{"NegativePosition", 9, [](TinyYacc& p) { p.GetLexemeText(-1); }}),
    [](const testing::TestParamInfo<MisuseCase>& info) { return std::string(info.param.name); });

// A parser whose numbers come up in elements that carry another type of value: reading one
// as its own value is refused.
class ForeignValueYacc : public TinyYacc {
public:
    ParseStackElement* Reduce(int production, int size) override
    {
        if (production == 7) // Number: decimal
            return new StackElement<Phrase_String>(new Phrase_String("7"));
        return TinyYacc::Reduce(production, size);
    }
};

TEST(ParserGlue, AnElementOfAnotherValueTypeIsRefused)
{
    ForeignValueYacc parser;
    try {
        parser.Parse("7");
        FAIL() << "parse succeeded";
    } catch (const ParseException& e) {
        EXPECT_EQ(e.GetCode(), ParseError_Position);
        EXPECT_STREQ(e.GetMessage(), "position 0 of the production holds an element of another parser");
    }
}

TEST(ParserGlue, PositionsOutsideAReduceAreRefused)
{
    TinyYacc parser;
    EXPECT_THROW(parser.GetPhrase(0), ParseException);
    EXPECT_THROW(parser.GetLexemeText(0), ParseException);
}

struct ErrorCase {
    const char* input;
    int code;
    int line;
};

class ParserGlueErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(ParserGlueErrors, RaiseTheRunTimeExceptionWithLine)
{
    TinyYacc parser;
    try {
        parser.Parse(GetParam().input);
        FAIL() << "parse succeeded";
    } catch (const ParseException& e) {
        EXPECT_EQ(e.GetCode(), GetParam().code) << e.GetMessage();
        EXPECT_EQ(e.GetLine(), GetParam().line) << e.GetMessage();
    }
    // Default reductions may run the accept production before the error shows; nothing
    // else may stay alive.
    parser.result.reset();
    EXPECT_EQ(parser.alive, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParserGlueErrors, testing::Values(
    ErrorCase{"1 2", ParseError_Syntax, 1},
    ErrorCase{"1,\n2,\n\n,", ParseError_Syntax, 4},
    ErrorCase{"", ParseError_Syntax, 1},
    ErrorCase{"1,\n\n@", ParseError_Lexical, 3},
    ErrorCase{"\"open\nstring\"", ParseError_Lexical, 1},
    ErrorCase{"pair 1", ParseError_Syntax, 1}),
    [](const auto& info) { return case_name::spelled(info.param.input); });

TEST(ParserGlue, LexemesCarryTokenTextAndStartLine)
{
    TinyLexer lexer("7,\n// note\n  \"x\"");
    std::vector<ParseLexeme> all;
    while (auto lexeme = lexer.NextLexeme())
        all.push_back(*lexeme);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0].token, 52);
    EXPECT_EQ(all[0].text, "7");
    EXPECT_EQ(all[0].line, 1);
    EXPECT_EQ(all[1].token, 60);
    EXPECT_EQ(all[2].token, 68);
    EXPECT_EQ(all[2].line, 3);
    EXPECT_EQ(all[3].token, 87);
    EXPECT_EQ(all[3].text, "x");
    EXPECT_EQ(all[4].token, 88);
}

// A parser whose tokens come from elsewhere (as the main script parser's come from its
// preprocessor), with token numbers rewritten before the parser sees them.
class FedYacc : public TinyYacc {
public:
    std::vector<ParseLexeme> feed;
    std::size_t next = 0;

    std::optional<ParseLexeme> NextLexeme() override
    {
        if (next == feed.size())
            return std::nullopt;
        ParseLexeme lexeme = feed[next++];
        if (lexeme.token == 1000) // the feeder's own number for a decimal literal
            lexeme.token = 52;
        return lexeme;
    }

    void ParseFeed() { Run<tinygrammar::Tables>(); }
};

TEST(ParserGlue, NextLexemeHookSuppliesRewrittenTokens)
{
    FedYacc parser;
    parser.feed = {{1000, "4", 1}, {60, ",", 2}, {53, "0x1F", 2}};
    parser.ParseFeed();
    ASSERT_TRUE(parser.result);
    ASSERT_EQ(parser.result->GetCount(), 2u);
    EXPECT_EQ(IntAt(*parser.result, 0), 4);
    EXPECT_EQ(IntAt(*parser.result, 1), 31);
}

TEST(ParserGlue, UnknownTokenNumberIsASyntaxError)
{
    FedYacc parser;
    parser.feed = {{52, "4", 1}, {999, "?", 6}};
    try {
        parser.ParseFeed();
        FAIL();
    } catch (const ParseException& e) {
        EXPECT_EQ(e.GetCode(), ParseError_Syntax);
        EXPECT_EQ(e.GetLine(), 6);
    }
    parser.result.reset();
    EXPECT_EQ(parser.alive, 0);
}

TEST(ParseInput, FoldsCrLfAndAppendsOneLineFeed)
{
    EXPECT_EQ(ParseInputText("a\r\nb\rc\n"), "a\nb\rc\n\n");
}

} // namespace
