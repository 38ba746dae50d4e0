#include "imageeditor/script/ZulYacc.h"

#include "ZulParser.h"
#include "imageeditor/script/ScriptTerminal.h"
#include "scriptvalues/Except_Base.h"

// The grammar's tokens are numbered like the preprocessor's terminals.
static_assert(int(zulgrammar::Tables::token::SYMBOL) == int(ScriptTerminal::Symbol));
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
    lastLexeme_.reset();
    preparser_->Parse(path);
    RunGrammar();
}

void ZulYacc::ParseText(const std::string& script)
{
    lastLexeme_.reset();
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
    if (!lastLexeme_ || lastLexeme_->token == ScriptTerminal::EndOfDefinition)
        return 0;
    return lastLexeme_->line;
}

std::optional<ParseLexeme> ZulYacc::NextLexeme()
{
    lastLexeme_ = preparser_->NextToken(document_);
    return lastLexeme_;
}

ParseStackElement* ZulYacc::Reduce(int production, int)
{
    return new StackElement<Phrase>(Act(production));
}
