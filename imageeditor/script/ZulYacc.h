#pragma once
// The script's main parser. It takes the tokens that its preprocessor hands out and runs the
// grammar's actions, which call back into the builder (the document): fields and value lists
// are laid out as soon as their definitions are complete, the information block sets the
// version and the checksum range, and the pages are built bottom-up and handed over at the end.
//
// Files: ZulYacc.cpp (parse, tokens, errors), ZulYaccActions.cpp (the grammar's actions).

#include <memory>
#include <optional>
#include <string>

#include "imageeditor/script/PreparserYacc.h"
#include "imageeditor/script/ZulScriptBuilder.h"
#include "scriptvalues/Yacc.h"

class Phrase_String;
class PhraseIntConst;

// The deepest nesting of pages accepted: a page inside a page ... this many levels down. The
// page tree is built, shown, saved and destroyed by walks that recurse once a level, so a
// deeper script is refused while it is read.
constexpr int MaxPageDepth = 1000;

class ZulYacc : public Yacc<Phrase> {
public:
    // The builder is not owned and must outlive the parser.
    explicit ZulYacc(ZulScriptBuilder& document);
    ~ZulYacc() override;

    // Parses the script file (its path is model text) against the document's image. Returns
    // when the script was accepted; raises Except_Base otherwise: the preprocessor's and the
    // builder's errors unchanged, a syntax error as "Error parsing at line %d" (source "ZulYacc::Parse").
    void Parse(const std::string& path);
    // The same for a script held in memory, read as a file holding this text.
    void ParseText(const std::string& script);

    // The line of the last lexeme handed out; 0 when there is none or it is an
    // end-of-definition token.
    int GetErrorLine() const;

    // The preprocessor's next token; its line is remembered for GetErrorLine. A Page that
    // opens a page deeper than MaxPageDepth raises "Page nested deeper than %d levels at
    // line %d".
    std::optional<ParseLexeme> NextLexeme() override;
    ParseStackElement* Reduce(int production, int size) override;

private:
    // Runs the main grammar over what the preprocessor has read.
    void RunGrammar();

    // The actions (ZulYaccActions.cpp).
    Phrase* Act(int production);
    Phrase* ActPage(int production);
    Phrase* ActItem(int production);
    Phrase* ActColumn(int production);
    Phrase* ActDefinition(int production);
    Phrase* ActNumber(int production);
    void ActChecksumRange();

    // Values at positions of the production being reduced.
    const Phrase_String& Text(int position) const;
    const PhraseIntConst& Number(int position) const;
    Phrase_List* List(int position) const;
    Phrase_List* TakeList(int position);
    // The help text at a position, or none when the production is shorter.
    const Phrase_String* Help(int position) const;

    ZulScriptBuilder& document_;
    std::unique_ptr<PreparserYacc> preparser_;
    int lastLine_ = 0; // GetErrorLine of the last lexeme handed out
    int pageDepth_ = 0; // pages opened and not yet ended by the tokens handed out
};
