#pragma once
// A line object of the preprocessed script: a token line or a conditional directive, with
// its directive nesting level. The walk executes each in turn.

#include <cstdint>

#include "imageeditor/script/ConditionContext.h"
#include "imageeditor/script/ConditionStack.h"
#include "imageeditor/script/LineToken.h"
#include "scriptvalues/Phrase.h"

class PPEBase : public Phrase {
public:
    explicit PPEBase(std::int32_t level) : level_(level) {}
    // The next token this line gives out, or none when it has given all (directives give
    // none and act on the condition stack instead).
    virtual const LineToken* Execute(ConditionStack& conditions, ConditionContext& context) = 0;
    // Starts the line over; only token lines have something to reset.
    virtual void Reset() {}
    std::int32_t GetLevel() const { return level_; }

private:
    std::int32_t level_;
};
