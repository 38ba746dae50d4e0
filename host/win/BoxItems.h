#pragma once
// The items of a combo box or list box together with the box's current item (-1: none).
// Adding, inserting and removing items keep the current index on the same item; removing
// the current item or clearing the list leaves the box without one.

#include "host/win/ItemList.h"

#include <string_view>

struct BoxItems {
    ItemList items;
    int current = -1;

    // Adds at the end, or in sorted place; answers the index.
    int AddItem(std::string_view text, bool sorted);
    // Inserts before `index` (-1: at the end); answers the index, or -1 when out of range.
    int InsertItem(int index, std::string_view text);
    // False when `index` names no item.
    bool RemoveItem(int index);
    void ClearItems();

private:
    int Inserted(int index);
};
