// The items of list and combo boxes against the list they were before: a vector in which a
// sorted item's place is found by a scan from the front.
#include "host/win/ItemList.h"

#include "base/AsciiCase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reference model for ItemList: a plain vector. A sorted add scans from the front for its place.
class ScannedList {
public:
    // Returns the index of the new item. A sorted add skips every item that compares at or below
    // the text (ignoring case), so equal keys go after those already there. For example, adding
    // "B" to {"a", "b"} passes both and lands at 2.
    int Add(const std::string& text, bool sorted)
    {
        std::size_t at = items_.size();
        if (sorted) {
            at = 0;
            while (at < items_.size() && CompareAsciiNoCase(items_[at], text) <= 0)
                ++at;
        }
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), text);
        return static_cast<int>(at);
    }
    // An index of -1 means the end. Any other index outside 0 to size is refused with -1 and no
    // change.
    int Insert(int index, const std::string& text)
    {
        if (index == -1)
            index = static_cast<int>(items_.size());
        if (index < 0 || index > static_cast<int>(items_.size()))
            return -1;
        items_.insert(items_.begin() + index, text);
        return index;
    }
    // An index outside the list is refused with false and no change.
    bool Remove(int index)
    {
        if (index < 0 || index >= static_cast<int>(items_.size()))
            return false;
        items_.erase(items_.begin() + index);
        return true;
    }
    void Clear() { items_.clear(); }
    const std::vector<std::string>& Items() const { return items_; }

private:
    std::vector<std::string> items_;
};

// `index` is read only by the Insert and Remove steps.
struct ListStep {
    enum Kind { AddSorted, AddLast, Insert, Remove, Clear } kind;
    std::string text;
    int index = 0;
};

struct ListCase {
    const char* name;
    std::vector<ListStep> steps;
};

std::vector<std::string> Texts(const ItemList& list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list.Count(); ++i)
        texts.push_back(list.At(i).text);
    return texts;
}

// Words from a small alphabet, so that equal keys, keys equal but for letter case and keys
// that are prefixes of each other come often.
std::vector<ListStep> RandomSteps(unsigned seed, int count, bool withInsertions)
{
    // A linear congruential generator: the same seed always gives the same steps, so a failing
    // case can be repeated.
    unsigned x = seed;
    auto next = [&x](unsigned bound) {
        x = x * 1103515245u + 12345u;
        return (x >> 16) % bound;
    };
    const char letters[] = {'a', 'B', 'b', 'c', '_', '\xE9'};
    std::vector<ListStep> steps;
    int size = 0;
    for (int i = 0; i < count; ++i) {
        std::string word;
        // Words are 0 to 3 letters long, so the empty text also comes up.
        for (unsigned n = next(4); n > 0; --n)
            word += letters[next(sizeof letters)];
        const unsigned what = next(20);
        // About 1 step in 20 removes an item, and only when the count that is tracked is above
        // zero. The index is then drawn below that count.
        if (what == 0 && size > 0) {
            steps.push_back({ListStep::Remove, "", int(next(unsigned(size)))});
            --size;
        } else if (what == 1 && withInsertions) {
            steps.push_back({ListStep::Insert, word, int(next(unsigned(size + 1)))});
            ++size;
        } else {
            steps.push_back({ListStep::AddSorted, word, 0});
            ++size;
        }
    }
    return steps;
}

class ItemListTest : public ::testing::TestWithParam<ListCase> {};

// Each step compares the return values and then the counts; the ASSERTs stop at the first
// disagreement, and SCOPED_TRACE names that step.
TEST_P(ItemListTest, EveryStepAgreesWithTheScannedList)
{
    ItemList list;
    ScannedList scanned;
    int step = 0;
    for (const ListStep& s : GetParam().steps) {
        SCOPED_TRACE("step " + std::to_string(step++));
        switch (s.kind) {
        case ListStep::AddSorted: ASSERT_EQ(list.Add(s.text, true), scanned.Add(s.text, true)); break;
        case ListStep::AddLast: ASSERT_EQ(list.Add(s.text, false), scanned.Add(s.text, false)); break;
        case ListStep::Insert: ASSERT_EQ(list.Insert(s.index, s.text), scanned.Insert(s.index, s.text)); break;
        case ListStep::Remove: ASSERT_EQ(list.Remove(s.index), scanned.Remove(s.index)); break;
        case ListStep::Clear:
            list.Clear();
            scanned.Clear();
            break;
        }
        ASSERT_EQ(list.Count(), static_cast<int>(scanned.Items().size()));
    }
    EXPECT_EQ(Texts(list), scanned.Items());
}

using L = ListStep;
// Each case's name becomes the test's name, from the lambda at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemListTest,
    ::testing::Values(
        ListCase{"Empty", {}},
        // Equal keys go after the ones already there, letter case aside.
        ListCase{"EqualKeysKeepTheirArrival",
                 {{L::AddSorted, "b"}, {L::AddSorted, "B"}, {L::AddSorted, "a"}, {L::AddSorted, "b"},
                  {L::AddSorted, "A"}, {L::AddSorted, "B"}}},
        ListCase{"PrefixesAndTheEmptyText",
                 {{L::AddSorted, "abc"}, {L::AddSorted, "ab"}, {L::AddSorted, ""}, {L::AddSorted, "a"},
                  {L::AddSorted, "abcd"}, {L::AddSorted, ""}}},
        ListCase{"HighBytesSortAfterLetters",
                 {{L::AddSorted, "\xE9t\xE9"}, {L::AddSorted, "zz"}, {L::AddSorted, "\xC9T\xC9"},
                  {L::AddSorted, "e"}}},
        ListCase{"RemovalsFromEveryPlace",
                 {{L::AddSorted, "d"}, {L::AddSorted, "b"}, {L::AddSorted, "c"}, {L::AddSorted, "a"},
                  {L::AddSorted, "e"}, {L::Remove, "", 0}, {L::Remove, "", 3}, {L::Remove, "", 1},
                  {L::Remove, "", 7}, {L::AddSorted, "c"}, {L::Remove, "", -1}}},
        // Items put at given places may break the order; adding in sorted place still finds
        // the first item that sorts after the new one.
        ListCase{"SortedAddAfterAnInsertionOutOfOrder",
                 {{L::AddSorted, "b"}, {L::AddSorted, "d"}, {L::Insert, "z", 1}, {L::AddSorted, "c"},
                  {L::AddSorted, "a"}, {L::AddSorted, "zz"}, {L::Insert, "q", -1}, {L::Insert, "x", 99}}},
        ListCase{"InsertionsInOrderKeepTheSearch",
                 {{L::AddSorted, "b"}, {L::Insert, "a", 0}, {L::Insert, "c", -1}, {L::AddSorted, "bb"},
                  {L::Insert, "bc", 3}, {L::AddSorted, "bd"}}},
        ListCase{"ClearingStartsAfresh",
                 {{L::AddLast, "z"}, {L::AddLast, "a"}, {L::AddSorted, "m"}, {L::Clear, ""}, {L::AddSorted, "m"},
                  {L::AddSorted, "a"}, {L::AddSorted, "z"}}},
        ListCase{"ManySortedAdditions", RandomSteps(5, 3000, false)},
        ListCase{"ManyMixedSteps", RandomSteps(11, 3000, true)},
        ListCase{"ManyMixedStepsAgain", RandomSteps(4242, 1500, true)}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// A data value stays with its item while items go in and out around it.
TEST(ItemList, ItemsKeepTheirDataThroughInsertionsAndRemovalsAroundThem)
{
    ItemList list;
    for (int i = 0; i < 500; ++i) {
        // 7919 shares no factor with 500, so the 500 texts are 1000 to 1499, each once. Being all
        // four digits, their string order matches their numeric order.
        const std::string text = std::to_string((i * 7919) % 500 + 1000);
        list.At(list.Add(text, true)).data = std::stoi(text);
    }
    // Removes 200 items at places spread through the list, each index kept below the current
    // count.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(list.Remove((i * 31) % list.Count()));
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list.At(i).data, std::stoi(list.At(i).text));
        if (i > 0) {
            // Strictly increasing, because all the texts differ.
            EXPECT_LT(list.At(i - 1).text, list.At(i).text);
        }
    }
    const std::string last = list.At(list.Count() - 1).text;
    // Find with these arguments returns the index of the last item.
    EXPECT_EQ(list.Find(-1, last, true), list.Count() - 1);
}

} // namespace
