#pragma once
// What a preprocessor condition reads: the value of a field that the script defined above
// it. The document answers, through its layout.

#include <cstdint>
#include <string_view>

#include "imageeditor/image/ScriptLayout.h"

class ConditionContext {
public:
    virtual ~ConditionContext() = default;
    // The field's value now; raises "Conditional expression %s did not evaluate" when the
    // symbol cannot be looked up or read.
    virtual std::uint32_t EvaluateSymbol(std::string_view name) = 0;
};

// The conditions of a document read through its layout.
class LayoutConditions : public ConditionContext {
public:
    explicit LayoutConditions(const ScriptLayout& layout) : layout_(layout) {}
    std::uint32_t EvaluateSymbol(std::string_view name) override
    {
        return layout_.EvaluateSymbol(name);
    }

private:
    const ScriptLayout& layout_;
};
