#pragma once
// The items of a combo box or list box: texts with one data value each, kept in order
// (or sorted, letter case aside), searched by prefix or whole text with the platform's
// rule: letter case does not count, the search starts after a given item and wraps.

#include "host/win/WinTypes.h"

#include <string>
#include <string_view>
#include <vector>

class ItemList {
public:
    struct Item {
        std::string text;
        LRESULT data = 0;
    };

    int Count() const { return static_cast<int>(items_.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    const Item& At(int index) const { return items_[static_cast<std::size_t>(index)]; }
    Item& At(int index) { return items_[static_cast<std::size_t>(index)]; }
    // Adds at the end, or in sorted place; answers the index.
    int Add(std::string_view text, bool sorted);
    // Inserts before `index` (-1: at the end); answers the index, or -1 when out of range.
    int Insert(int index, std::string_view text);
    bool Remove(int index);
    void Clear() { items_.clear(); }
    // The first item after `start` (-1: from the first) whose text begins with (or, exact,
    // equals) `text`; -1 when none.
    int Find(int start, std::string_view text, bool exact) const;

private:
    std::vector<Item> items_;
};

// Letter case aside, as the platform compares list texts.
int CompareNoCase(std::string_view a, std::string_view b);
