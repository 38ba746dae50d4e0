// The condition stack's answer to "is every open group in its active branch", kept as a count,
// against asking every entry, over sequences of the walk's changes.
#include "imageeditor/script/ConditionStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One change to the stack; state is read only by Push and SetTop.
struct StackStep {
    enum Kind { Push, SetTop, Pop, Clear } kind;
    int state = ConditionEntry::Active;
};

struct StackCase {
    const char* name;
    std::vector<StackStep> steps;
};

// A linear congruential generator makes each seed give the same steps on every run. With an open
// level, 3 of 10 draws pop and 3 set the top; a draw of 9 clears only once in 20 further draws;
// everything else pushes.
std::vector<StackStep> RandomSteps(unsigned seed, int count)
{
    unsigned x = seed;
    auto next = [&x](unsigned bound) {
        x = x * 1103515245u + 12345u;
        return (x >> 16) % bound;
    };
    std::vector<StackStep> steps;
    int depth = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned what = next(10);
        const int state = int(next(3));
        // Pop and SetTop come only while a level is open, so the reference vector always has a
        // back entry to change or remove.
        if (depth > 0 && what < 3) {
            steps.push_back({StackStep::Pop});
            --depth;
        } else if (depth > 0 && what < 6) {
            steps.push_back({StackStep::SetTop, state});
        } else if (what == 9 && next(20) == 0) {
            steps.push_back({StackStep::Clear});
            depth = 0;
        } else {
            steps.push_back({StackStep::Push, state});
            ++depth;
        }
    }
    return steps;
}

class ConditionStackTest : public ::testing::TestWithParam<StackCase> {};

TEST_P(ConditionStackTest, EveryLevelActiveAgreesWithAskingEachEntry)
{
    ConditionStack stack;
    std::vector<ConditionEntry> entries;
    // The step count doubles as each pushed entry's level, making levels distinct so Top can be
    // matched against the right entry.
    int step = 0;
    for (const StackStep& s : GetParam().steps) {
        switch (s.kind) {
        case StackStep::Push:
            stack.Push(step, s.state);
            entries.push_back({step, s.state});
            break;
        case StackStep::SetTop:
            stack.SetTopState(s.state);
            entries.back().state = s.state;
            break;
        case StackStep::Pop:
            stack.Pop();
            entries.pop_back();
            break;
        case StackStep::Clear:
            stack.Clear();
            entries.clear();
            break;
        }
        // The reference answer scans every entry, which the stack's count must always equal; an
        // empty stack counts as all active.
        bool all = true;
        for (const ConditionEntry& e : entries)
            all = all && e.state == ConditionEntry::Active;
        ASSERT_EQ(stack.AllActive(), all) << "after step " << step;
        ASSERT_EQ(stack.IsEmpty(), entries.empty());
        if (!entries.empty()) {
            ASSERT_EQ(stack.Top().level, entries.back().level);
            ASSERT_EQ(stack.Top().state, entries.back().state);
        }
        ++step;
    }
}

using T = StackStep;
// Short names for the three states keep the hand-written cases readable.
constexpr int No = ConditionEntry::NotYetTaken;
constexpr int Yes = ConditionEntry::Active;
constexpr int Done = ConditionEntry::Done;
INSTANTIATE_TEST_SUITE_P(
    Cases, ConditionStackTest,
    ::testing::Values(
        StackCase{"Empty", {}},
        // #if 1 / #else / #endif, and #if 0 / #elif 1 / #else / #endif.
        StackCase{"ActiveThenSkipped", {{T::Push, Yes}, {T::SetTop, Done}, {T::Pop}}},
        StackCase{"ElifTakenAfterAFalseIf", {{T::Push, No}, {T::Pop}, {T::Push, Yes}, {T::SetTop, Done}, {T::Pop}}},
        StackCase{"ElseOfAFalseIf", {{T::Push, No}, {T::SetTop, Yes}, {T::Pop}}},
        // One false group under active ones, and the same state set twice.
        StackCase{"FalseLevelInTheMiddle",
                  {{T::Push, Yes}, {T::Push, No}, {T::Push, Yes}, {T::SetTop, Yes}, {T::Pop}, {T::SetTop, Done},
                   {T::SetTop, Done}, {T::SetTop, Yes}, {T::Pop}, {T::Pop}}},
        StackCase{"ClearedWhileFalse", {{T::Push, No}, {T::Push, Done}, {T::Clear}, {T::Push, Yes}}},
        StackCase{"RandomA", RandomSteps(3, 5000)}, StackCase{"RandomB", RandomSteps(99, 5000)}),
    [](const ::testing::TestParamInfo<StackCase>& info) { return std::string(info.param.name); });

} // namespace
