#pragma once
// The memory of one parser's stack elements: slots of one size, carved from blocks that are
// kept until the pool goes and handed out again from a free list, so that the elements an LR
// parse makes and drops by the million cost no heap call each. An element made by the pool
// remembers it and gives its slot back when it destroys itself (ParseStackElement::DestroySelf).
// Every element must be gone before its pool is: the parser that owns the pool drops its
// whole stack before a parse returns.

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

class ParseStackElement;

class ParseElementPool {
public:
    // The size and alignment of a slot: room for the run time's element, a value element,
    // and a program's own element with a few more words.
    static constexpr std::size_t SlotBytes = 128;
    static constexpr std::size_t SlotAlignment = alignof(std::max_align_t);

    ParseElementPool() = default;
    ParseElementPool(const ParseElementPool&) = delete;
    ParseElementPool& operator=(const ParseElementPool&) = delete;
    ~ParseElementPool() = default;

    // Constructs an element of type E in a free slot; it gives the slot back when it destroys
    // itself. A constructor that throws leaves the slot free.
    template <class E, class... Args>
    E* Make(Args&&... args)
    {
        static_assert(sizeof(E) <= SlotBytes && alignof(E) <= SlotAlignment,
                      "element too large for a slot of the pool");
        void* slot = Allocate();
        E* element = nullptr;
        try {
            element = ::new (slot) E(std::forward<Args>(args)...);
        } catch (...) {
            Free(slot);
            throw;
        }
        Adopt(*element);
        return element;
    }

    // One slot, uninitialised, and its return.
    void* Allocate()
    {
        if (!free_)
            Grow();
        FreeSlot* slot = free_;
        free_ = slot->next;
        return slot;
    }
    void Free(void* slot) noexcept
    {
        auto* freed = static_cast<FreeSlot*>(slot);
        freed->next = free_;
        free_ = freed;
    }

    // Slots held in all blocks.
    std::size_t GetSlotCount() const { return slots_; }

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    struct alignas(SlotAlignment) Slot {
        std::byte bytes[SlotBytes];
    };

    // Marks the element as made here, so that it gives its slot back here.
    void Adopt(ParseStackElement& element);
    // A new block, twice the size of the last one up to a limit, threaded onto the free list.
    void Grow();

    std::vector<std::unique_ptr<Slot[]>> blocks_;
    FreeSlot* free_ = nullptr;
    std::size_t slots_ = 0;
};
