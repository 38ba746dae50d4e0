// The parser's element pool: slots handed out again after their return, blocks that grow
// and stay, elements that give their slot back when their count drops to zero, and a
// constructor that throws leaving its slot free.
#include "scriptvalues/ParseElementPool.h"
#include "scriptvalues/Phrase.h"
#include "scriptvalues/StackElement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

class Tracer : public Phrase {
public:
    explicit Tracer(int& alive) : alive_(alive) { ++alive_; }
    ~Tracer() override { --alive_; }

private:
    int& alive_;
};

// A program's own element, larger than the run time's.
class WideElement : public StackElement<Phrase> {
public:
    WideElement(Phrase* phrase, int& alive) : StackElement<Phrase>(phrase), alive_(alive) { ++alive_; }
    ~WideElement() override { --alive_; }

private:
    int& alive_;
    std::uint64_t words_[2] = {};
};

class ThrowingElement : public ParseStackElement {
public:
    ThrowingElement() { throw std::runtime_error("no element"); }
};

TEST(ParseElementPool, ReturnedSlotsAreHandedOutAgainAndBlocksStay)
{
    ParseElementPool pool;
    std::vector<void*> slots;
    for (int i = 0; i < 300; ++i) {
        void* slot = pool.Allocate();
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(slot) % ParseElementPool::SlotAlignment, 0u);
        slots.push_back(slot);
    }
    const std::set<void*> first(slots.begin(), slots.end());
    ASSERT_EQ(first.size(), slots.size()); // all apart
    // Slots never overlap.
    for (auto it = first.begin(); std::next(it) != first.end(); ++it)
        ASSERT_GE(static_cast<std::byte*>(*std::next(it)) - static_cast<std::byte*>(*it),
                  std::ptrdiff_t(ParseElementPool::SlotBytes));
    const std::size_t held = pool.GetSlotCount();
    EXPECT_GE(held, 300u);

    // Every slot given back is handed out again, before any new one.
    for (void* slot : slots)
        pool.Free(slot);
    std::set<void*> again;
    for (int i = 0; i < 300; ++i)
        again.insert(pool.Allocate());
    EXPECT_EQ(again, first);
    EXPECT_EQ(pool.GetSlotCount(), held); // no new block
}

TEST(ParseElementPool, ElementsGiveTheirSlotBackWhenTheLastReferenceGoes)
{
    ParseElementPool pool;
    int values = 0;
    int wide = 0;
    auto* lexeme = pool.Make<ParseStackElement>(ParseLexeme{52, "a text longer than a small string", 3});
    auto* value = pool.Make<StackElement<Phrase>>(new Tracer(values));
    auto* own = pool.Make<WideElement>(new Tracer(values), wide);
    const std::set<void*> made = {lexeme, value, own};
    // The slot handed out next is none of a living element's.
    const auto next_slot_is_free = [&] {
        void* slot = pool.Allocate();
        pool.Free(slot);
        return made.count(slot) == 0;
    };
    EXPECT_TRUE(next_slot_is_free());
    EXPECT_EQ(lexeme->GetLexeme()->text, "a text longer than a small string");
    EXPECT_EQ(value->GetValueType(), &typeid(Phrase));
    EXPECT_EQ(own->GetValueType(), &typeid(Phrase));

    for (ParseStackElement* element : {lexeme, static_cast<ParseStackElement*>(value), static_cast<ParseStackElement*>(own)}) {
        element->Retain();
        element->Retain();
        element->Release();
    }
    EXPECT_TRUE(next_slot_is_free());
    EXPECT_EQ(values, 2);
    lexeme->Release();
    value->Release();
    EXPECT_EQ(values, 1);
    own->Release(); // the most derived destructor runs
    EXPECT_EQ(values, 0);
    EXPECT_EQ(wide, 0);
    // All three slots are back: they are handed out again.
    std::set<void*> again;
    for (int i = 0; i < 3; ++i)
        again.insert(pool.Allocate());
    EXPECT_EQ(again, made);
}

TEST(ParseElementPool, AConstructorThatThrowsLeavesItsSlotFree)
{
    ParseElementPool pool;
    void* first = pool.Allocate();
    pool.Free(first);
    EXPECT_THROW(pool.Make<ThrowingElement>(), std::runtime_error);
    // The slot the constructor was given is free again: it is the next one handed out.
    void* slot = pool.Allocate();
    EXPECT_EQ(slot, first);
    pool.Free(slot);
}

} // namespace
