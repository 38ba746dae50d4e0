#pragma once
// A line object of the preprocessed script: a token line or a conditional directive, with
// its directive nesting level. The walk executes each in turn.
//
// Line objects live in the memory of the parse that reads them (a LargeBlockMemory), made
// with `new (memory) PPEIf(...)`: deleting one runs its destructor, and its bytes go back with
// that memory, all at once, after the lines.

#include <cstddef>
#include <cstdint>
#include <memory_resource>

#include "imageeditor/script/ConditionContext.h"
#include "imageeditor/script/ConditionStack.h"
#include "imageeditor/script/LineToken.h"
#include "scriptvalues/Phrase.h"

class PPEBase : public Phrase {
public:
    explicit PPEBase(std::int32_t level) : level_(level) {}

    static void* operator new(std::size_t bytes, std::pmr::memory_resource& memory)
    {
        return memory.allocate(bytes, alignof(std::max_align_t));
    }
    // For a constructor that throws; the bytes stay with the memory.
    static void operator delete(void*, std::pmr::memory_resource&) noexcept {}
    // Deleting a line object frees nothing: its bytes go with the parse's memory.
    static void operator delete(void*) noexcept {}

    // The next token this line gives out, or none when it has given all (directives give
    // none and act on the condition stack instead).
    virtual const LineToken* Execute(ConditionStack& conditions, ConditionContext& context) = 0;
    // Starts the line over; only token lines have something to reset.
    virtual void Reset() {}
    std::int32_t GetLevel() const { return level_; }

private:
    std::int32_t level_;
};
