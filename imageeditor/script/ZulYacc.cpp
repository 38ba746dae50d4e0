/*
 * Runs the main script grammar over the preprocessor's tokens and turns its syntax errors into
 * Except_Base. Parse and ParseText first reset the line and page-depth counters, then let the
 * preprocessor read the script, then drive the grammar. The grammar pulls each token through
 * NextLexeme, which records the token's line and counts page nesting, and hands every reduction to
 * Act. A syntax error is rethrown naming the line of the last token handed out.
 */
#include "imageeditor/script/ZulYacc.h"

#include "ZulParser.h"
#include "imageeditor/script/ScriptTerminal.h"
#include "scriptvalues/Except_Base.h"

// The grammar's tokens are numbered like the preprocessor's terminals.
static_assert(int(zulgrammar::Tables::token::SYMBOL) == int(ScriptTerminal::Symbol));
// A few tokens spread over the enumeration are checked, so a token added, dropped or moved in
// either declaration shifts at least one of them and stops the build.
static_assert(int(zulgrammar::Tables::token::COMMA) == int(ScriptTerminal::Comma));
static_assert(int(zulgrammar::Tables::token::K_Title) == int(ScriptTerminal::Title));
static_assert(int(zulgrammar::Tables::token::K_EOF) == int(ScriptTerminal::Eof));
static_assert(int(zulgrammar::Tables::token::END_OF_DEFINITION) == int(ScriptTerminal::EndOfDefinition));

ZulYacc::ZulYacc(ZulScriptBuilder& document)
    : document_(document), preparser_(std::make_unique<PreparserYacc>())
{
}

ZulYacc::~ZulYacc() = default;

void ZulYacc::Parse(const std::string& path)
{
    lastLine_ = 0;
    pageDepth_ = 0;
    preparser_->Parse(path);
    RunGrammar();
}

void ZulYacc::ParseText(const std::string& script)
{
    lastLine_ = 0;
    pageDepth_ = 0;
    // The appended newline makes the last line of the text end the way a file's line does.
    preparser_->ParseText(script + "\n");
    RunGrammar();
}

void ZulYacc::RunGrammar()
{
    try {
        Run<zulgrammar::Tables>();
    } catch (const ParseException& e) {
        throw Except_Base(e.GetMessage(), "ZulYacc::Parse", "Error parsing at line %d",
                          GetErrorLine());
    }
}

int ZulYacc::GetErrorLine() const
{
    return lastLine_;
}

std::optional<ParseLexeme> ZulYacc::NextLexeme()
{
    std::optional<ParseLexeme> lexeme = preparser_->NextToken(document_);
    lastLine_ = !lexeme || lexeme->token == ScriptTerminal::EndOfDefinition ? 0 : lexeme->line;
    // Page and EndPage stand only around a page, so the ones handed out so far tell how deep
    // the page being read lies (a stray EndPage is the grammar's syntax error).
    if (lexeme && lexeme->token == ScriptTerminal::Page && ++pageDepth_ > MaxPageDepth)
        throw Except_Base("Script Error: ", "ZulYacc::Parse", "Page nested deeper than %d levels at line %d",
                          MaxPageDepth, lexeme->line);
    if (lexeme && lexeme->token == ScriptTerminal::EndPage)
        --pageDepth_;
    return lexeme;
}

ParseStackElement* ZulYacc::Reduce(int production, int)
{
    return MakeValueElement(Act(production));
}
