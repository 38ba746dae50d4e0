/*
 * Keeps a line's tokens in a block from the parse's memory and hands them out one per Execute,
 * advancing a cursor that Reset puts back to zero.
 */
#include "imageeditor/script/PPETokenList.h"

#include <memory>
#include <cstdint>
#include <new>

namespace {

LineToken* CopyTokens(std::span<const LineToken> tokens, std::size_t room, std::pmr::memory_resource& memory)
{
    auto* block = static_cast<LineToken*>(memory.allocate(room * sizeof(LineToken), alignof(LineToken)));
    std::uninitialized_copy(tokens.begin(), tokens.end(), block);
    return block;
}

} // namespace

PPETokenList::PPETokenList(std::int32_t level, std::span<const LineToken> tokens, std::pmr::memory_resource& memory)
    : PPEBase(level)
{
    // Refused at UINT32_MAX tokens, so the count fits count_ and the cursor can never overflow.
    if (tokens.size() >= UINT32_MAX)
        throw std::bad_alloc();
    tokens_ = CopyTokens(tokens, tokens.size(), memory);
    count_ = static_cast<std::uint32_t>(tokens.size());
}

void PPETokenList::Append(const LineToken& token, std::pmr::memory_resource& memory)
{
    if (count_ + std::size_t{1} >= UINT32_MAX)
        throw std::bad_alloc();
    // Copies into a block with one spare slot, which the next line fills; each append therefore
    // costs a copy of the whole line.
    tokens_ = CopyTokens(std::span<const LineToken>(tokens_, count_), count_ + std::size_t{1}, memory);
    tokens_[count_++] = token;
}

const LineToken* PPETokenList::Execute(ConditionStack& conditions, ConditionContext&)
{
    // Inside an inactive group the line gives nothing and its cursor stays put, so the walk moves
    // on past it.
    if (!conditions.AllActive() || cursor_ >= count_)
        return nullptr;
    return &tokens_[cursor_++];
}
