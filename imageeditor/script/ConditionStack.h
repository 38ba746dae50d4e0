#pragma once
// The open #if groups of the walk, innermost last. It counts the groups that are not in their
// active branch, so that a line asks in constant time whether every group is.

#include <cstddef>
#include <cstdint>
#include <vector>

struct ConditionEntry {
    enum State : int {
        NotYetTaken = 0, // the condition was false, no branch taken yet
        Active = 1,      // the current branch is active
        Done = 2,        // a branch was taken before; the rest of the group is skipped
    };
    std::int32_t level = 0;
    int state = NotYetTaken;
};

class ConditionStack {
public:
    bool IsEmpty() const { return entries_.empty(); }
    // Every open group is in its active branch (also when none is open).
    bool AllActive() const { return inactive_ == 0; }
    const ConditionEntry& Top() const { return entries_.back(); }
    void SetTopState(int state)
    {
        Count(entries_.back().state, -1);
        entries_.back().state = state;
        Count(state, +1);
    }
    void Push(std::int32_t level, int state)
    {
        entries_.push_back({level, state});
        Count(state, +1);
    }
    void Pop()
    {
        Count(entries_.back().state, -1);
        entries_.pop_back();
    }
    void Clear()
    {
        entries_.clear();
        inactive_ = 0;
    }

private:
    void Count(int state, int change)
    {
        if (state != ConditionEntry::Active)
            inactive_ += static_cast<std::ptrdiff_t>(change);
    }

    std::vector<ConditionEntry> entries_;
    std::ptrdiff_t inactive_ = 0; // entries whose state is not Active
};
