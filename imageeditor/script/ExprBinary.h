/*
 * Builds the binary nodes of a condition tree: each node owns its two operands, takes a depth one
 * above the deeper of them, and evaluates to 1 or 0.
 */
#pragma once
// The binary operators of conditions. Comparisons evaluate the right operand first, then
// the left, and compare unsigned; && and || evaluate the right operand only when the left
// does not decide.

#include <algorithm>
#include <functional>
#include <memory>

#include "imageeditor/script/PhraseExpr.h"

class ExprBinary : public PhraseExpr {
public:
    ExprBinary(PhraseExpr* left, PhraseExpr* right) : left_(left), right_(right)
    {
        // For 'a == (b && c)' the && node gets depth max(0, 0) + 1 = 1 and the == node max(0, 1) +
        // 1 = 2; the parser refuses a node above MaxConditionDepth.
        SetDepth(std::max(left->Depth(), right->Depth()) + 1);
    }

protected:
    std::uint32_t Left(ConditionContext& context) const { return left_->Evaluate(context); }
    std::uint32_t Right(ConditionContext& context) const { return right_->Evaluate(context); }

private:
    // Takes ownership of the raw pointers given to the constructor; neither may be null, since the
    // constructor reads their depths.
    std::unique_ptr<PhraseExpr> left_;
    std::unique_ptr<PhraseExpr> right_;
};

// A comparison: right operand first, then left.
template <class Compare>
class ExprComparison : public ExprBinary {
public:
    using ExprBinary::ExprBinary;
    std::uint32_t Evaluate(ConditionContext& context) const override
    {
        // The named locals fix the order of evaluation; passing both calls straight into Compare()
        // would leave that order unspecified.
        const std::uint32_t right = Right(context);
        const std::uint32_t left = Left(context);
        // The compare is unsigned 32-bit, so 0xFFFFFFFF > 1 gives 1, where a signed compare of -1
        // would give 0.
        return Compare()(left, right) ? 1 : 0;
    }
};

using BinaryEqual = ExprComparison<std::equal_to<std::uint32_t>>;
using BinaryNotEqual = ExprComparison<std::not_equal_to<std::uint32_t>>;
using BinaryLessThan = ExprComparison<std::less<std::uint32_t>>;
using BinaryLessThanOrEqual = ExprComparison<std::less_equal<std::uint32_t>>;
using BinaryGreaterThan = ExprComparison<std::greater<std::uint32_t>>;
using BinaryGreaterThanOrEqual = ExprComparison<std::greater_equal<std::uint32_t>>;

class BinaryAnd : public ExprBinary {
public:
    using ExprBinary::ExprBinary;
    std::uint32_t Evaluate(ConditionContext& context) const override
    {
        // Any nonzero operand counts as true, and the result is made 1, so '2 && 3' gives 1, not
        // 3.
        return Left(context) != 0 && Right(context) != 0 ? 1 : 0;
    }
};

class BinaryOr : public ExprBinary {
public:
    using ExprBinary::ExprBinary;
    std::uint32_t Evaluate(ConditionContext& context) const override
    {
        return Left(context) != 0 || Right(context) != 0 ? 1 : 0;
    }
};
