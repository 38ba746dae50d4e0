#pragma once
// The conditional directives as line objects: #if, #elif, #else and #endif. Each acts on
// the condition stack when the walk reaches it; a condition is evaluated only then, and only
// when every enclosing group is active.

#include <memory>

#include "imageeditor/script/PPEBase.h"
#include "imageeditor/script/PhraseExpr.h"

class PPEIf : public PPEBase {
public:
    PPEIf(std::int32_t level, PhraseExpr* condition) : PPEBase(level), condition_(condition) {}
    const LineToken* Execute(ConditionStack& conditions, ConditionContext& context) override;

protected:
    // Opens the group at this level when every enclosing group is active.
    void Open(ConditionStack& conditions, ConditionContext& context) const;

private:
    std::unique_ptr<PhraseExpr> condition_;
};

class PPEElseIf : public PPEIf {
public:
    using PPEIf::PPEIf;
    const LineToken* Execute(ConditionStack& conditions, ConditionContext& context) override;
};

class PPEElse : public PPEBase {
public:
    using PPEBase::PPEBase;
    const LineToken* Execute(ConditionStack& conditions, ConditionContext& context) override;
};

class PPEEndIf : public PPEBase {
public:
    using PPEBase::PPEBase;
    const LineToken* Execute(ConditionStack& conditions, ConditionContext& context) override;
};
