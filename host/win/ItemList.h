#pragma once
// The items of a combo box or list box: texts with one data value each, kept in order
// (or sorted, letter case aside), searched by prefix or whole text with the platform's
// rule: letter case does not count (the ASCII rule, base/AsciiCase.h), the search starts
// after a given item and wraps.
// Reading, inserting and removing an item cost O(log n) (CountedTree.h), and so does adding
// an item in sorted place: a binary search finds the place after the items that sort before
// it or equal it.

#include "host/win/CountedTree.h"
#include "host/win/WinTypes.h"

#include <string>
#include <string_view>

class ItemList {
public:
    struct Item {
        std::string text;
        LRESULT data = 0;
    };

    int Count() const { return static_cast<int>(items_.Size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    const Item& At(int index) const { return items_.At(static_cast<std::size_t>(index)); }
    Item& At(int index) { return items_.At(static_cast<std::size_t>(index)); }
    // Adds at the end, or in sorted place: after every item that sorts before the text or
    // equals it, letter case aside (in a list whose items were not all added in sorted place,
    // before the first item that sorts after it); answers the index.
    int Add(std::string_view text, bool sorted);
    // Inserts before `index` (-1: at the end); answers the index, or -1 when out of range.
    int Insert(int index, std::string_view text);
    bool Remove(int index);
    void Clear()
    {
        items_.Clear();
        inOrder_ = true;
    }
    // The first item after `start` (-1: from the first) whose text begins with (or, exact,
    // equals) `text`; -1 when none.
    int Find(int start, std::string_view text, bool exact) const;

private:
    // Puts the item at `at`, noting whether the items are still in sorted order.
    void Place(std::size_t at, std::string_view text);

    CountedTree<Item> items_;
    // Every item sorts after or equal to the one before it (so a binary search finds the
    // sorted place).
    bool inOrder_ = true;
};
