#pragma once
// The open #if groups of the walk, innermost last.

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
    bool AllActive() const
    {
        for (const ConditionEntry& e : entries_)
            if (e.state != ConditionEntry::Active)
                return false;
        return true;
    }
    ConditionEntry& Top() { return entries_.back(); }
    void Push(std::int32_t level, int state) { entries_.push_back({level, state}); }
    void Pop() { entries_.pop_back(); }
    void Clear() { entries_.clear(); }

private:
    std::vector<ConditionEntry> entries_;
};
