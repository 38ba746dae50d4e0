#pragma once
// The tokens of one script line, handed out one by one while every open group is active.
// The line keeps its tokens by value (their texts lie in the parse's script), in one
// block of the parse's memory, so that a script of many lines costs no allocation per token.

#include <cstdint>
#include <memory_resource>
#include <span>

#include "imageeditor/script/LineToken.h"
#include "imageeditor/script/PPEBase.h"

class PPETokenList : public PPEBase {
public:
    // The line's tokens, copied into one block of their exact size from `memory`, which must
    // outlive the line.
    PPETokenList(std::int32_t level, std::span<const LineToken> tokens, std::pmr::memory_resource& memory);

    // Appends a token behind the others, in a new block from `memory` (the old one stays
    // there unused; a line gets at most a few tokens this way).
    void Append(const LineToken& token, std::pmr::memory_resource& memory);

    const LineToken* Execute(ConditionStack& conditions, ConditionContext& context) override;
    void Reset() override { cursor_ = 0; }

private:
    LineToken* tokens_ = nullptr;
    std::uint32_t count_ = 0;
    std::uint32_t cursor_ = 0;
};
