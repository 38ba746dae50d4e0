#pragma once
// The list of subsection results: one node per subsection, appended at the tail in the
// order the subsections began, freed as a whole at the end of the run.

#include "diagnostics/framework/SubsectionResult.h"

#include <memory>

struct ResultNode {
    std::unique_ptr<ResultNode> next;
    SubsectionResult result;
};

class ResultList {
public:
    ResultList() = default;
    ResultList(const ResultList&) = delete;
    ResultList& operator=(const ResultList&) = delete;
    ~ResultList() { clear(); }

    // Appends a zeroed node; returns null when it cannot be allocated.
    ResultNode* append();
    ResultNode* last() const { return tail_; }
    const ResultNode* first() const { return head_.get(); }
    void clear();

private:
    std::unique_ptr<ResultNode> head_;
    ResultNode* tail_ = nullptr;
};
