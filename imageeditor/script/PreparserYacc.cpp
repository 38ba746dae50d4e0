#include "imageeditor/script/PreparserYacc.h"

#include <memory>

#include "PreparserParser.h"
#include "imageeditor/script/PreparserScanner.h"
#include "imageeditor/script/ExprBinary.h"
#include "imageeditor/script/PPEDirectives.h"
#include "imageeditor/script/PPETokenList.h"
#include "imageeditor/script/ScriptTerminal.h"
#include "imageeditor/script/TokenPhrase.h"
#include "scriptvalues/Except_Base.h"
#include "scriptvalues/ParseInput.h"
#include "scriptvalues/PhraseIntConst.h"

namespace {

// Productions of the grammar (PreparserGrammar.y) that the actions tell apart.
enum Production : int {
    LineOfTokens = 5,
    IfDirective = 6,
    ElseDirective = 7,
    ElifDirective = 8,
    EndifDirective = 9,
    ExprNumber = 10,
    ExprSymbol = 11,
    ExprEqual = 12,
    ExprNotEqual = 13,
    ExprAnd = 14,
    ExprNot = 15,
    ExprOr = 16,
    ExprLess = 17,
    ExprGreater = 18,
    ExprLessEqual = 19,
    ExprGreaterEqual = 20,
    ExprParentheses = 21,
    NumberDecimal = 22,
    NumberHex0x = 23,
    NumberBin0b = 24,
    NumberBinB = 25,
    NumberHexH = 26,
    TokensMore = 27,
    TokensFirst = 28,
    FirstToken = 29, // Token -> symbol; the tokens follow in ScriptTerminal order
    TokenSymbol = 29,
    TokenDecimal = 31,
    TokenBinB = 35,
    TokenComma = 39,
    TokenALIGN = 40,
    TokenBit = 45,
    TokenByte = 46,
    TokenEndStruct = 56,
    TokenFind = 57,
    TokenFind_Ptr_Ref = 58,
    TokenOffset = 66,
    TokenSKIP = 71,
    TokenStructDef = 74,
    TokenEOF = 79,
    LastToken = 79,
};

Except_Base ParseError(const ParseException& e, const std::string& path)
{
    if (e.GetCode() == ParseError_CannotOpen)
        return Except_Base("File read error", "ZulYacc::Parse", "Could not open file %s",
                           path.c_str());
    return Except_Base(e.GetMessage(), "ZulYacc::Parse", "Error parsing at line %d", e.GetLine());
}

} // namespace

void PreparserYacc::Start()
{
    machine_.Reset();
    conditions_.Clear();
    lines_.reset();   // the old lines before the memory of their tokens
    tokenMemory_ = std::make_unique<LargeBlockMemory>();
    lines_ = std::make_unique<plist<Phrase>>();
    cursor_ = 0;
    nesting_ = 0;
    remembered_ = nullptr;
    building_ = nullptr;
    building_tokens_.clear();
}

void PreparserYacc::Parse(const std::string& path)
{
    std::string text;
    try {
        text = ReadParseInput(path.c_str());
    } catch (const ParseException& e) {
        Start();
        throw ParseError(e, path);
    }
    // Only an empty file reads as the appended line feed alone.
    if (text == "\n") {
        Start();
        throw ParseError(ParseException(ParseError_Input, "empty input", 1), path);
    }
    ParseText(text);
}

void PreparserYacc::ParseText(const std::string& text)
{
    Start();
    try {
        PreparserLexer lexer(text);
        SetLexer(&lexer);
        struct Unset {
            PreparserYacc& parser;
            ~Unset() { parser.SetLexer(nullptr); }
        } unset{*this};
        Run<preparser::Tables>();
    } catch (const ParseException& e) {
        Start();
        throw ParseError(e, "");
    }
    cursor_ = 0;
    if (PPEBase* first = CurrentLine())
        first->Reset();
}

PPEBase* PreparserYacc::CurrentLine() const
{
    return lines_ ? static_cast<PPEBase*>(lines_->GetAt(cursor_)) : nullptr;
}

std::optional<ParseLexeme> PreparserYacc::NextToken(ConditionContext& context)
{
    while (PPEBase* line = CurrentLine()) {
        if (const ParseLexeme* lexeme = line->Execute(conditions_, context))
            return *lexeme;
        ++cursor_;
        if (PPEBase* next = CurrentLine())
            next->Reset();
    }
    if (!conditions_.IsEmpty())
        throw Except_Base("Script Error: ", "", "Missing matching #endif");
    return std::nullopt;
}

void PreparserYacc::AppendLine(PPEBase* line)
{
    lines_->AppendEntry(line);
}

ParseStackElement* PreparserYacc::Reduce(int production, int)
{
    return new StackElement<Phrase>(Act(production));
}

PhraseExpr* PreparserYacc::RefuseTooDeep(PhraseExpr* condition) const
{
    if (condition->Depth() <= MaxConditionDepth)
        return condition;
    delete condition;
    throw Except_Base("Script Error: ", "ZulYacc::Parse",
                      "Condition nested deeper than %u operators at line %d", MaxConditionDepth,
                      GetLine());
}

Phrase* PreparserYacc::Act(int production)
{
    auto expr = [this](int position) { return static_cast<PhraseExpr*>(TakePhrase(position)); };
    switch (production) {
    case LineOfTokens: {
        auto* line = static_cast<PPETokenList*>(TakePhrase(0));
        if (line == building_) {
            line->TakeTokens(building_tokens_);
            building_ = nullptr;
        }
        if (machine_.IsOn() && machine_.AwaitsContinuation())
            remembered_ = line;
        AppendLine(line);
        return nullptr;
    }
    case IfDirective:
        ++nesting_;
        AppendLine(new PPEIf(nesting_, expr(1)));
        return nullptr;
    case ElseDirective:
        AppendLine(new PPEElse(nesting_));
        return nullptr;
    case ElifDirective:
        AppendLine(new PPEElseIf(nesting_, expr(1)));
        return nullptr;
    case EndifDirective:
        AppendLine(new PPEEndIf(nesting_));
        --nesting_;
        return nullptr;
    case ExprNumber:
        return new ExprIntConst(
            std::uint32_t(static_cast<PhraseIntConst*>(GetPhrase(0))->GetValue()));
    case ExprSymbol:
        return new ExprBIOSID(GetLexemeText(0));
    case ExprEqual:
        return RefuseTooDeep(new BinaryEqual(expr(0), expr(2)));
    case ExprNotEqual:
        return RefuseTooDeep(new BinaryNotEqual(expr(0), expr(2)));
    case ExprAnd:
        return RefuseTooDeep(new BinaryAnd(expr(0), expr(2)));
    case ExprNot:
        return RefuseTooDeep(new ExprNOT(expr(1)));
    case ExprOr:
        return RefuseTooDeep(new BinaryOr(expr(0), expr(2)));
    case ExprLess:
        return RefuseTooDeep(new BinaryLessThan(expr(0), expr(2)));
    case ExprGreater:
        return RefuseTooDeep(new BinaryGreaterThan(expr(0), expr(2)));
    case ExprLessEqual:
        return RefuseTooDeep(new BinaryLessThanOrEqual(expr(0), expr(2)));
    case ExprGreaterEqual:
        return RefuseTooDeep(new BinaryGreaterThanOrEqual(expr(0), expr(2)));
    case ExprParentheses:
        return TakePhrase(1);
    case NumberDecimal:
        return new PhraseDecInt(GetLexemeText(0));
    case NumberHex0x:
        return new PhraseHexInt(GetLexemeText(0));
    case NumberBin0b:
        return new PhraseBinInt(GetLexemeText(0));
    case NumberBinB:
        return new PhraseBinEndInt(GetLexemeText(0));
    case NumberHexH:
        return new PhraseHexEndInt(GetLexemeText(0));
    case TokensMore: {
        auto* line = static_cast<PPETokenList*>(TakePhrase(0));
        InsertEndOfDefinition(*line, static_cast<TokenPhrase*>(TakePhrase(1)));
        return line;
    }
    case TokensFirst: {
        auto* line = new PPETokenList(nesting_, tokenMemory_.get());
        building_ = line;
        building_tokens_.clear();
        InsertEndOfDefinition(*line, static_cast<TokenPhrase*>(TakePhrase(0)));
        return line;
    }
    default:
        if (production >= FirstToken && production <= LastToken)
            return MakeToken(production);
        return nullptr;
    }
}

Phrase* PreparserYacc::MakeToken(int production)
{
    FeedMachine(production);
    ParseLexeme lexeme = GetLexeme(0);
    lexeme.token = ScriptTerminal::Symbol + (production - FirstToken);
    return new TokenPhrase(std::move(lexeme));
}

void PreparserYacc::FeedMachine(int production)
{
    using Input = EndOfDefinitionMachine::Input;
    switch (production) {
    case TokenSymbol:
        machine_.Feed(Input::Symbol);
        break;
    case TokenComma:
        machine_.Feed(Input::Comma);
        break;
    case TokenBit:
    case TokenByte:
        machine_.Feed(Input::Unit);
        break;
    case TokenOffset:
        machine_.Feed(Input::Offset);
        break;
    // EOF stands for a number (the last byte of the image).
    case TokenEOF:
        machine_.Feed(Input::Number);
        break;
    // ALIGN moves the position like SKIP, so it ends a pending definition too.
    case TokenALIGN:
    case TokenFind:
    case TokenFind_Ptr_Ref:
    case TokenSKIP:
        machine_.Feed(Input::SectionWord);
        break;
    case TokenEndStruct:
        machine_.Feed(Input::SectionWord);
        machine_.SwitchOff();
        break;
    case TokenStructDef:
        machine_.SwitchOn();
        break;
    default:
        if (production >= TokenDecimal && production <= TokenBinB)
            machine_.Feed(Input::Number);
        break;
    }
}

void PreparserYacc::InsertEndOfDefinition(PPETokenList& line, TokenPhrase* token)
{
    std::unique_ptr<TokenPhrase> owned(token);
    auto endOfDefinition = [] {
        ParseLexeme lexeme;
        lexeme.token = ScriptTerminal::EndOfDefinition;
        lexeme.line = 0;
        return lexeme;
    };
    using Pending = EndOfDefinitionMachine::Pending;
    if (machine_.TakePending(Pending::Before) == Pending::Before) {
        if (!IsEmpty(line))
            Append(line, endOfDefinition());
        else if (remembered_)
            Append(*remembered_, endOfDefinition());
    }
    Append(line, owned->TakeLexeme());
    if (machine_.TakePending(Pending::After) == Pending::After)
        Append(line, endOfDefinition());
}

void PreparserYacc::Append(PPETokenList& line, ParseLexeme token)
{
    if (&line == building_)
        building_tokens_.push_back(std::move(token));
    else
        line.Append(std::move(token));
}

bool PreparserYacc::IsEmpty(const PPETokenList& line) const
{
    return &line == building_ ? building_tokens_.empty() : line.IsEmpty();
}
