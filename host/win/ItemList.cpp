#include "host/win/ItemList.h"

#include <cctype>

int CompareNoCase(std::string_view a, std::string_view b)
{
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

int ItemList::Add(std::string_view text, bool sorted)
{
    std::size_t at = items_.Size();
    if (sorted && inOrder_) {
        at = items_.PartitionPoint([text](const Item& item) { return CompareNoCase(item.text, text) <= 0; });
    } else if (sorted) {
        at = 0;
        while (at < items_.Size() && CompareNoCase(items_.At(at).text, text) <= 0)
            ++at;
    }
    Place(at, text);
    return static_cast<int>(at);
}

int ItemList::Insert(int index, std::string_view text)
{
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
        const bool afterPrevious = at == 0 || CompareNoCase(items_.At(at - 1).text, text) <= 0;
        const bool beforeNext = at == items_.Size() || CompareNoCase(text, items_.At(at).text) <= 0;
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
    for (int step = 1; step <= count; ++step) {
        int i = (start + step) % count;
        std::string_view item = items_.At(static_cast<std::size_t>(i)).text;
        if (exact ? CompareNoCase(item, text) == 0
                  : item.size() >= text.size() && CompareNoCase(item.substr(0, text.size()), text) == 0)
            return i;
    }
    return -1;
}
