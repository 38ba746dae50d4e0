#pragma once
// The tokens of one script line, handed out one by one while every open group is active.
// The line keeps its lexemes by value, in one block from the parse's memory, so that a
// script of many lines costs no allocation per token.

#include <cstddef>
#include <memory_resource>
#include <vector>

#include "imageeditor/script/PPEBase.h"
#include "scriptvalues/ParseLexeme.h"

class PPETokenList : public PPEBase {
public:
    // The tokens' block comes from `memory`, which must outlive the line.
    PPETokenList(std::int32_t level, std::pmr::memory_resource* memory) : PPEBase(level), tokens_(memory) {}

    void Append(ParseLexeme token) { tokens_.push_back(std::move(token)); }
    // Takes the tokens of `from` (which is left empty, keeping its capacity) in one block of
    // their exact size.
    void TakeTokens(std::vector<ParseLexeme>& from)
    {
        tokens_.reserve(tokens_.size() + from.size());
        for (ParseLexeme& token : from)
            tokens_.push_back(std::move(token));
        from.clear();
    }
    bool IsEmpty() const { return tokens_.empty(); }
    std::size_t GetCount() const { return tokens_.size(); }
    const ParseLexeme& GetToken(std::size_t index) const { return tokens_[index]; }

    const ParseLexeme* Execute(ConditionStack& conditions, ConditionContext& context) override;
    void Reset() override { cursor_ = 0; }

private:
    std::pmr::vector<ParseLexeme> tokens_;
    std::size_t cursor_ = 0;
};
