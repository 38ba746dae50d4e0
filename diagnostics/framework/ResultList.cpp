#include "diagnostics/framework/ResultList.h"

#include <new>

ResultNode* ResultList::append()
{
    std::unique_ptr<ResultNode> node(new (std::nothrow) ResultNode{});
    if (!node)
        return nullptr;
    ResultNode* added = node.get();
    if (tail_)
        tail_->next = std::move(node);
    else
        head_ = std::move(node);
    tail_ = added;
    return added;
}

void ResultList::clear()
{
    // Unlinks node by node so that a long list never recurses deeply.
    std::unique_ptr<ResultNode> node = std::move(head_);
    while (node)
        node = std::move(node->next);
    tail_ = nullptr;
}
