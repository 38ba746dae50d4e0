/*
 * Drives the condition stack for #if, #elif, #else and #endif. An #if pushes an entry for its
 * level, and later directives of that level change the entry or pop it. A group that has already
 * been taken turns Done, so no later branch of it opens.
 */
#include "imageeditor/script/PPEDirectives.h"

void PPEIf::Open(ConditionStack& conditions, ConditionContext& context) const
{
    // Inside an inactive group nothing is pushed and the condition is never evaluated, so that
    // group's #elif, #else and #endif find another level on top.
    if (!conditions.AllActive())
        return;
    const bool taken = condition_->Evaluate(context) != 0;
    conditions.Push(GetLevel(), taken ? ConditionEntry::Active : ConditionEntry::NotYetTaken);
}

const LineToken* PPEIf::Execute(ConditionStack& conditions, ConditionContext& context)
{
    Open(conditions, context);
    return nullptr;
}

// A directive of a group that was never opened (inside a skipped branch, or without an #if)
// finds a top of another level and does nothing.
const LineToken* PPEElseIf::Execute(ConditionStack& conditions, ConditionContext& context)
{
    if (conditions.IsEmpty() || conditions.Top().level != GetLevel())
        return nullptr;
    if (conditions.Top().state != ConditionEntry::NotYetTaken) {
        conditions.SetTopState(ConditionEntry::Done);
        return nullptr;
    }
    // The NotYetTaken entry is replaced by a fresh one from Open, so this #elif acts as an #if at
    // the same level.
    conditions.Pop();
    Open(conditions, context);
    return nullptr;
}

const LineToken* PPEElse::Execute(ConditionStack& conditions, ConditionContext&)
{
    if (conditions.IsEmpty() || conditions.Top().level != GetLevel())
        return nullptr;
    conditions.SetTopState(conditions.Top().state != ConditionEntry::NotYetTaken ? ConditionEntry::Done
                                                                                 : ConditionEntry::Active);
    return nullptr;
}

const LineToken* PPEEndIf::Execute(ConditionStack& conditions, ConditionContext&)
{
    while (!conditions.IsEmpty() && conditions.Top().level == GetLevel())
        conditions.Pop();
    return nullptr;
}
