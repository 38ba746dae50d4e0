#pragma once
// The script preprocessor. Parse reads the whole script and turns it into a sequence of
// line objects (token lines and conditional directives), inserting end-of-definition tokens
// into the structure block. NextToken then walks the sequence for the main parser, evaluating
// each condition only when the walk reaches it, so that a condition can read every field
// defined above it.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "imageeditor/script/ConditionContext.h"
#include "imageeditor/script/ConditionStack.h"
#include "imageeditor/script/EndOfDefinitionMachine.h"
#include "imageeditor/script/LargeBlockMemory.h"
#include "imageeditor/script/LineToken.h"
#include "imageeditor/script/PPEBase.h"
#include "scriptvalues/Yacc.h"
#include "scriptvalues/plist.h"

class PhraseExpr;
class PPETokenList;
struct PreparserScanner;
template <class Scanner>
class FlexLexer;

class PreparserYacc : public Yacc<Phrase> {
public:
    PreparserYacc() = default;

    // The largest script read: a script of a million lines is a fraction of it.
    static constexpr std::size_t MaxScriptSize = std::size_t(64) << 20;

    // Reads and preprocesses the script file (binary: CR is a blank); the path is model text
    // (FileSystemName.h). Only a regular file of at most MaxScriptSize bytes is read.
    // Raises Except_Base: "Could not open file %s" (for a folder, a FIFO, a device, a larger
    // file, one that cannot be read or a path longer than the path limit the path followed by
    // why: "x.zsf: not a regular file"), or "Error parsing at line %d" for an empty file, a
    // lexical or a syntax error.
    void Parse(const std::string& path);
    // The same for a script held in memory, with its final line feed already appended.
    void ParseText(const std::string& text);

    // The next token for the main parser (its token number a ScriptTerminal), or none at the
    // end of the script. An #if still open at the end raises "Missing matching #endif".
    std::optional<ParseLexeme> NextToken(ConditionContext& context);

    std::size_t GetLineCount() const { return lines_ ? lines_->GetCount() : 0; }

    // The next lexeme of the script being read, remembering where its text lies.
    std::optional<ParseLexeme> NextLexeme() override;
    ParseStackElement* Reduce(int production, int size) override;
    // Every production without a value (the lines, the tokens) pushes the preprocessor's own
    // empty element.
    ParseStackElement* MakeEmptyElement() override { return &noValue_; }

private:
    void Start();
    Phrase* Act(int production);
    // The condition, or (deleting it) a script error when it is nested deeper than
    // MaxConditionDepth.
    PhraseExpr* RefuseTooDeep(PhraseExpr* condition) const;
    // A script token (productions FirstToken to LastToken): feeds the machine and appends the
    // token to the line being read.
    void TakeToken(int production);
    void FeedMachine(int production);
    // Appends the token to the line being read, with the pending end-of-definition insertions.
    void InsertEndOfDefinition(const LineToken& token);
    // The line being read ends: its tokens go into a new token line of the sequence.
    void EndTokenLine();
    // Makes a line object in the parse's memory and appends it to the sequence, which owns it.
    template <class Line, class... Args>
    Line* AppendLine(Args&&... args)
    {
        std::unique_ptr<PPEBase> line(new (*lineMemory_) Line(std::forward<Args>(args)...));
        lines_->AppendEntry(line.get());
        return static_cast<Line*>(line.release());
    }
    PPEBase* CurrentLine() const { return lines_ ? static_cast<PPEBase*>(lines_->GetAt(cursor_)) : nullptr; }

    // The element that the productions without a value push: it belongs to the preprocessor,
    // so the stack never destroys it, and it holds no value.
    class NoValueElement : public StackElement<Phrase> {
    public:
        void DestroySelf() override {}
    };

    // The memory of the line objects and their tokens, given back after the lines (declared
    // first, so that the lines go before it).
    std::unique_ptr<LargeBlockMemory> lineMemory_;
    // The script as this parse keeps it (in lineMemory_): the lexer scans it in place, and
    // every token's text is a piece of it.
    std::string_view script_;
    FlexLexer<PreparserScanner>* lexer_ = nullptr; // while the script is read
    std::size_t lastOffset_ = 0;                   // where the last lexeme read starts
    std::unique_ptr<plist<Phrase>> lines_;
    std::size_t cursor_ = 0;
    ConditionStack conditions_;
    std::int32_t nesting_ = 0;
    EndOfDefinitionMachine machine_;
    PPETokenList* remembered_ = nullptr; // the last token line that ended in state 6 or 9
    // The tokens of the line being read, moved into its token line at its line feed; the
    // vector keeps its capacity from line to line.
    std::vector<LineToken> building_;
    NoValueElement noValue_;
};
