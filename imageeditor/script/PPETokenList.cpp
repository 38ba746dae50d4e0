#include "imageeditor/script/PPETokenList.h"

const LineToken* PPETokenList::Execute(ConditionStack& conditions, ConditionContext&)
{
    if (!conditions.AllActive() || cursor_ >= tokens_.size())
        return nullptr;
    return &tokens_[cursor_++];
}
