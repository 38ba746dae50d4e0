#pragma once
// The tokens of one script line, handed out one by one while every open group is active.
// The line keeps its tokens by value (their texts lie in the parse's text buffer), in one
// block from the parse's memory, so that a script of many lines costs no allocation per token.

#include <cstddef>
#include <memory_resource>
#include <span>
#include <vector>

#include "imageeditor/script/LineToken.h"
#include "imageeditor/script/PPEBase.h"

class PPETokenList : public PPEBase {
public:
    // The line's tokens so far, in one block of their exact size from `memory`, which must
    // outlive the line.
    PPETokenList(std::int32_t level, std::span<const LineToken> tokens, std::pmr::memory_resource* memory)
        : PPEBase(level), tokens_(tokens.begin(), tokens.end(), memory)
    {
    }

    void Append(const LineToken& token) { tokens_.push_back(token); }
    bool IsEmpty() const { return tokens_.empty(); }
    std::size_t GetCount() const { return tokens_.size(); }
    const LineToken& GetToken(std::size_t index) const { return tokens_[index]; }

    const LineToken* Execute(ConditionStack& conditions, ConditionContext& context) override;
    void Reset() override { cursor_ = 0; }

private:
    std::pmr::vector<LineToken> tokens_;
    std::size_t cursor_ = 0;
};
