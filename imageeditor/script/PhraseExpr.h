#pragma once
// The conditions of #if and #elif: numbers, field values, ! and the binary operators
// (ExprBinary.h). Evaluated on unsigned 32-bit values at the moment the walk reaches them.

#include <cstdint>
#include <memory>
#include <string>

#include "imageeditor/script/ConditionContext.h"
#include "scriptvalues/Phrase.h"

// The deepest condition accepted: operators nested on top of each other ('1 == 1 == ...' or
// '! ! ...'). A condition is evaluated and destroyed by recursion on its depth, so a deeper
// one is refused while it is read.
constexpr std::uint32_t MaxConditionDepth = 1000;

class PhraseExpr : public Phrase {
public:
    virtual std::uint32_t Evaluate(ConditionContext& context) const = 0;
    // The number of operators on the longest path from this one to a number or symbol.
    std::uint32_t Depth() const { return depth_; }

protected:
    void SetDepth(std::uint32_t depth) { depth_ = depth; }

private:
    std::uint32_t depth_ = 0;
};

class ExprIntConst : public PhraseExpr {
public:
    explicit ExprIntConst(std::uint32_t value) : value_(value) {}
    std::uint32_t Evaluate(ConditionContext&) const override { return value_; }

private:
    std::uint32_t value_;
};

// A field's value, read from the image when evaluated.
class ExprBIOSID : public PhraseExpr {
public:
    explicit ExprBIOSID(std::string name) : name_(std::move(name)) {}
    std::uint32_t Evaluate(ConditionContext& context) const override
    {
        return context.EvaluateSymbol(name_);
    }
    const std::string& GetName() const { return name_; }

private:
    std::string name_;
};

// ! gives 1 for 0 and 0 for anything else.
class ExprNOT : public PhraseExpr {
public:
    explicit ExprNOT(PhraseExpr* operand) : operand_(operand) { SetDepth(operand->Depth() + 1); }
    std::uint32_t Evaluate(ConditionContext& context) const override
    {
        return operand_->Evaluate(context) == 0 ? 1 : 0;
    }

private:
    std::unique_ptr<PhraseExpr> operand_;
};
