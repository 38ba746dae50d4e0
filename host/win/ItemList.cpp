/*
 * ItemList keeps item texts in insertion position, and inOrder_ records whether they are still in
 * case-insensitive order. While they are, a sorted Add finds its place by a partition search; once
 * any insert breaks the order, it scans from the start instead.
 */
#include "host/win/ItemList.h"

#include "base/AsciiCase.h"

int ItemList::Add(std::string_view text, bool sorted)
{
    std::size_t at = items_.Size();
    if (sorted && inOrder_) {
        // Texts equal without case go after the existing ones. For example, adding "b" to "a",
        // "B", "c" gives index 2.
        at = items_.PartitionPoint([text](const Item& item) { return CompareAsciiNoCase(item.text, text) <= 0; });
    } else if (sorted) {
        at = 0;
        while (at < items_.Size() && CompareAsciiNoCase(items_.At(at).text, text) <= 0)
            ++at;
    }
    Place(at, text);
    return static_cast<int>(at);
}

int ItemList::Insert(int index, std::string_view text)
{
    // -1 means append. Any other index outside 0..Count() is refused with -1.
    if (index == -1)
        index = Count();
    if (index < 0 || index > Count())
        return -1;
    Place(static_cast<std::size_t>(index), text);
    return index;
}

void ItemList::Place(std::size_t at, std::string_view text)
{
    if (inOrder_) {
        // The check runs only while the list is still in order, so once inOrder_ is false it stays
        // false.
        const bool afterPrevious = at == 0 || CompareAsciiNoCase(items_.At(at - 1).text, text) <= 0;
        const bool beforeNext = at == items_.Size() || CompareAsciiNoCase(text, items_.At(at).text) <= 0;
        inOrder_ = afterPrevious && beforeNext;
    }
    items_.InsertAt(at, Item{std::string(text), 0});
}

bool ItemList::Remove(int index)
{
    if (!Valid(index))
        return false;
    items_.EraseAt(static_cast<std::size_t>(index));
    return true;
}

int ItemList::Find(int start, std::string_view text, bool exact) const
{
    const int count = Count();
    if (count == 0)
        return -1;
    if (!Valid(start))
        start = -1;
    // The search starts just after `start` and wraps around, and an invalid start begins at item
    // 0. For example, with 3 items and start 1 the order is 2, 0, 1. In prefix mode, an empty text
    // matches the first item looked at.
    for (int step = 1; step <= count; ++step) {
        int i = (start + step) % count;
        std::string_view item = items_.At(static_cast<std::size_t>(i)).text;
        if (exact ? CompareAsciiNoCase(item, text) == 0
                  : item.size() >= text.size() && CompareAsciiNoCase(item.substr(0, text.size()), text) == 0)
            return i;
    }
    return -1;
}
