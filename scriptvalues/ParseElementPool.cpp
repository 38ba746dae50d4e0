/*
 * Grows the pool by whole blocks of slots and marks elements as the pool's own, so that they give
 * their slot back here.
 */
#include "scriptvalues/ParseElementPool.h"

#include "scriptvalues/ParseStackElement.h"

#include <algorithm>

namespace {
constexpr std::size_t FirstBlockSlots = 64;
constexpr std::size_t LargestBlockSlots = 4096;
} // namespace

void ParseElementPool::Adopt(ParseStackElement& element)
{
    element.pool_ = this;
}

void ParseElementPool::Grow()
{
    // Block sizes run 64, 64, 128, 256 and so on, each equal to the slots already held, up to
    // 4096.
    const std::size_t count = std::min(slots_ == 0 ? FirstBlockSlots : slots_, LargestBlockSlots);
    auto block = std::make_unique_for_overwrite<Slot[]>(count);
    // Threaded so that the first slot is handed out first.
    for (std::size_t i = count; i-- > 0;) {
        auto* slot = reinterpret_cast<FreeSlot*>(&block[i]);
        slot->next = free_;
        free_ = slot;
    }
    blocks_.push_back(std::move(block));
    slots_ += count;
}
