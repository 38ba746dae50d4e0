/*
 * Reads a script through table-driven grammar actions that build line objects. Token productions
 * collect tokens into building_, each line feed turns those tokens into a PPETokenList, and
 * directive productions append directive lines that carry parsed condition trees. An
 * end-of-definition machine, fed with each token's kind, decides where extra end-of-definition
 * tokens go, which can be the end of a remembered earlier line. The script text and all line
 * objects live in one LargeBlockMemory that Start replaces before each parse. NextToken then walks
 * the lines with a cursor: directives act on the condition stack, and token lines give out tokens
 * while their groups are active.
 */
#include "imageeditor/script/PreparserYacc.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <span>
#include <utility>

#include "PreparserParser.h"
#include "base/PathLimit.h"
#include "base/RegularFile.h"
#include "host/win/FileSystemName.h"
#include "imageeditor/script/PreparserScanner.h"
#include "imageeditor/script/ExprBinary.h"
#include "imageeditor/script/PPEDirectives.h"
#include "imageeditor/script/PPETokenList.h"
#include "imageeditor/script/ScriptTerminal.h"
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
    // FirstToken and TokenSymbol share 29, so a production minus FirstToken is the token's offset
    // from ScriptTerminal::Symbol; TokenComma, 39, becomes Symbol + 10.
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
    // LastToken equals TokenEOF. Token productions without a name here, such as 30, still reach
    // TakeToken through Act's default case.
    LastToken = 79,
};

// The literal kind of each number production, from NumberDecimal on.
constexpr IntLiteral NumberLiterals[] = {IntLiteral::Decimal, IntLiteral::Hex0x, IntLiteral::Bin0b, IntLiteral::BinB,
                                         IntLiteral::HexH};
// Ties the table's length to the range of number productions, so that indexing by production -
// NumberDecimal stays in bounds; NumberHexH, 26, gives index 4.
static_assert(std::size(NumberLiterals) == NumberHexH - NumberDecimal + 1);

Except_Base ParseError(const ParseException& e, const std::string& path)
{
    // A file that cannot be opened is reported by its path; every other error is reported by its
    // message and line.
    if (e.GetCode() == ParseError_CannotOpen)
        return Except_Base("File read error", "ZulYacc::Parse", "Could not open file %s",
                           path.c_str());
    return Except_Base(e.GetMessage(), "ZulYacc::Parse", "Error parsing at line %d", e.GetLine());
}

} // namespace

void PreparserYacc::Start()
{
    // Resets all per-parse state, so a parse that fails leaves nothing half-built for NextToken to
    // walk.
    machine_.Reset();
    conditions_.Clear();
    lines_.reset();   // the old lines before their memory
    script_ = {};
    // A fresh memory for each parse: assigning it unmaps the old blocks, after the lines that
    // lived in them were destroyed above.
    lineMemory_ = std::make_unique<LargeBlockMemory>();
    lines_ = std::make_unique<plist<Phrase>>();
    cursor_ = 0;
    nesting_ = 0;
    remembered_ = nullptr;
    building_.clear();
}

void PreparserYacc::Parse(const std::string& path)
{
    // A path longer than the limit is refused as it is, never cut.
    if (!PathFits(path)) {
        // Start runs before each throw, so the previous script's lines are gone and NextToken
        // gives nothing.
        Start();
        throw Except_Base("File read error", "ZulYacc::Parse", "Could not open file %s",
                          DescribeLongPath(path).c_str());
    }
    // The path is model text; the file system knows the file by its UTF-8 name.
    RegularTextRead file = ReadRegularTextFile(FileSystemName(path), MaxScriptSize);
    if (!file.Ok()) {
        Start();
        // A missing file is named by its bare path; any other failure gets its status description
        // added.
        const std::string named = file.status == RegularFileStatus::Missing
                                      ? path
                                      : DescribeRegularFileStatus(path, file.status, MaxScriptSize, file.errorNumber);
        throw Except_Base("File read error", "ZulYacc::Parse", "Could not open file %s", named.c_str());
    }
    const std::string text = ParseInputText(std::move(file.text));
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
        // The lexer's text ends in two NUL characters.
        auto* script = static_cast<char*>(lineMemory_->allocate(text.size() + 2, 1));
        std::memcpy(script, text.data(), text.size());
        // The two NULs come after the text, and script_ leaves them out, so token offsets index
        // only the text.
        script[text.size()] = script[text.size() + 1] = '\0';
        script_ = std::string_view(script, text.size());
        // The lexer scans this copy itself, so GetOffset positions index script_ directly, which
        // TakeToken checks.
        PreparserLexer lexer(std::span<char>(script, text.size() + 2), PreparserLexer::InPlace{});
        lexer_ = &lexer;
        // Clears lexer_ on every way out of this scope, a throw included, because lexer is a local
        // that ends here; NextLexeme must then return nothing.
        struct Unset {
            PreparserYacc& parser;
            ~Unset() { parser.lexer_ = nullptr; }
        } unset{*this};
        Run<preparser::Tables>();
    } catch (const ParseException& e) {
        // Discards the lines built before the error.
        Start();
        // The path is empty here because ParseError uses it only for ParseError_CannotOpen.
        throw ParseError(e, "");
    }
    // The walk starts at the first line, which is reset so that a token line's cursor is at zero.
    cursor_ = 0;
    if (PPEBase* first = CurrentLine())
        first->Reset();
}

std::optional<ParseLexeme> PreparserYacc::NextLexeme()
{
    if (!lexer_)
        return std::nullopt;
    std::optional<ParseLexeme> lexeme = lexer_->NextLexeme();
    // The offset is recorded only for a real lexeme; at the end of input lastOffset_ keeps the
    // last token's offset.
    if (lexeme)
        lastOffset_ = lexer_->GetOffset();
    return lexeme;
}

std::optional<ParseLexeme> PreparserYacc::NextToken(ConditionContext& context)
{
    // A line is executed until it returns null. Then the cursor moves on and the next line is
    // reset. Directives return null at once, after acting on the stack.
    while (PPEBase* line = CurrentLine()) {
        if (const LineToken* token = line->Execute(conditions_, context)) {
            std::optional<ParseLexeme> lexeme(std::in_place);
            lexeme->token = token->token;
            lexeme->text.assign(script_.substr(token->offset, token->length));
            lexeme->line = token->line;
            return lexeme;
        }
        ++cursor_;
        if (PPEBase* next = CurrentLine())
            next->Reset();
    }
    // Entries left on the stack mean that an #if which was opened had no #endif.
    if (!conditions_.IsEmpty())
        throw Except_Base("Script Error: ", "", "Missing matching #endif");
    return std::nullopt;
}

ParseStackElement* PreparserYacc::Reduce(int production, int)
{
    Phrase* value = Act(production);
    // Null for productions without a value.
    return value ? MakeValueElement(value) : nullptr;
}

PhraseExpr* PreparserYacc::RefuseTooDeep(PhraseExpr* condition) const
{
    // Operand subtrees were already checked, so only this node's own depth, one above its deeper
    // operand, can exceed the limit.
    if (condition->Depth() <= MaxConditionDepth)
        return condition;
    // The node owns its operands, so deleting it frees the whole condition built so far before the
    // throw.
    delete condition;
    throw Except_Base("Script Error: ", "ZulYacc::Parse",
                      "Condition nested deeper than %u operators at line %d", MaxConditionDepth,
                      GetLine());
}

Phrase* PreparserYacc::Act(int production)
{
    // TakePhrase takes the value out of that stack position. The cast relies on the grammar
    // putting only conditions at these positions.
    auto expr = [this](int position) { return static_cast<PhraseExpr*>(TakePhrase(position)); };
    switch (production) {
    case LineOfTokens:
        EndTokenLine();
        return nullptr;
    case IfDirective:
        // nesting_ rises before the #if line is made, so the #if and its #elif, #else and #endif
        // carry the same level. A top-level '#if a' group gets level 1 on all of them, and #endif
        // lowers the count again after appending.
        ++nesting_;
        AppendLine<PPEIf>(nesting_, expr(1));
        return nullptr;
    case ElseDirective:
        AppendLine<PPEElse>(nesting_);
        return nullptr;
    case ElifDirective:
        AppendLine<PPEElseIf>(nesting_, expr(1));
        return nullptr;
    case EndifDirective:
        AppendLine<PPEEndIf>(nesting_);
        --nesting_;
        return nullptr;
    case ExprNumber:
        return new ExprIntConst(
            std::uint32_t(static_cast<PhraseIntConst*>(GetPhrase(0))->GetValue()));
    case ExprSymbol:
        return new ExprBIOSID(GetLexemeText(0));
    case ExprEqual:
        // expr(0) and expr(2) are the operands on either side of the operator at position 1. The
        // node takes ownership of both before its depth is checked.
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
        // Parentheses pass their inner condition on unchanged and add no depth.
        return TakePhrase(1);
    case NumberDecimal:
    case NumberHex0x:
    case NumberBin0b:
    case NumberBinB:
    case NumberHexH:
        // NumberBinB, 25, picks NumberLiterals[25 - 22], which is IntLiteral::BinB. release hands
        // the value to the parse stack.
        return ReadIntLiteral(NumberLiterals[production - NumberDecimal], GetLexemeText(0)).release();
    // A line's tokens are collected as each is reduced (TakeToken); its token line is made
    // at its line feed.
    case TokensMore:
    case TokensFirst:
        return nullptr;
    default:
        // Token productions carry no value; TakeToken records them.
        if (production >= FirstToken && production <= LastToken)
            TakeToken(production);
        return nullptr;
    }
}

void PreparserYacc::TakeToken(int production)
{
    // The machine is fed before the token is stored, so InsertEndOfDefinition takes the insertions
    // that this token makes pending.
    FeedMachine(production);
    // A script token's state reduces it without reading ahead, so it is the last lexeme read.
    const ParseLexeme& lexeme = GetLexeme(0);
    LineToken token;
    // Production 31, TokenDecimal, gives ScriptTerminal::Symbol + 2.
    token.token = ScriptTerminal::Symbol + (production - FirstToken);
    token.line = lexeme.line;
    token.offset = static_cast<std::uint32_t>(lastOffset_);
    token.length = static_cast<std::uint32_t>(lexeme.text.size());
    // Guards the assumption above. If the stored offset does not point at this lexeme's text, the
    // parse fails instead of keeping a wrong token.
    if (script_.substr(token.offset, token.length) != lexeme.text)
        throw ParseException(ParseError_Table, "token read ahead of its reduction", GetLine());
    InsertEndOfDefinition(token);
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
        // Fed as a section word first, so a pending definition is ended, and then the machine
        // stops. StructDef only switches it back on.
        machine_.SwitchOff();
        break;
    case TokenStructDef:
        machine_.SwitchOn();
        break;
    default:
        // Productions 31 to 35, TokenDecimal through TokenBinB, are the number tokens.
        if (production >= TokenDecimal && production <= TokenBinB)
            machine_.Feed(Input::Number);
        break;
    }
}

void PreparserYacc::InsertEndOfDefinition(const LineToken& token)
{
    LineToken endOfDefinition;
    endOfDefinition.token = ScriptTerminal::EndOfDefinition;
    using Pending = EndOfDefinitionMachine::Pending;
    // A Before insertion goes ahead of this token. It goes on the line being built if that line
    // has tokens, or else at the end of the remembered earlier line; otherwise nothing is
    // inserted.
    if (machine_.TakePending(Pending::Before) == Pending::Before) {
        if (!building_.empty())
            building_.push_back(endOfDefinition);
        else if (remembered_)
            remembered_->Append(endOfDefinition, *lineMemory_);
    }
    building_.push_back(token);
    // An After insertion follows the token on the same line.
    if (machine_.TakePending(Pending::After) == Pending::After)
        building_.push_back(endOfDefinition);
}

void PreparserYacc::EndTokenLine()
{
    // The line copies building_ into its own block, so building_ can be cleared afterwards and
    // keeps its capacity.
    PPETokenList* line = AppendLine<PPETokenList>(nesting_, building_, *lineMemory_);
    building_.clear();
    // Only a line that leaves the machine awaiting continuation is remembered, so a Before
    // insertion raised on a later line can be appended to it.
    if (machine_.IsOn() && machine_.AwaitsContinuation())
        remembered_ = line;
}
