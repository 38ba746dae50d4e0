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
    std::size_t at = items_.size();
    if (sorted) {
        at = 0;
        while (at < items_.size() && CompareNoCase(items_[at].text, text) <= 0)
            ++at;
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), Item{std::string(text), 0});
    return static_cast<int>(at);
}

int ItemList::Insert(int index, std::string_view text)
{
    if (index == -1)
        index = Count();
    if (index < 0 || index > Count())
        return -1;
    items_.insert(items_.begin() + index, Item{std::string(text), 0});
    return index;
}

bool ItemList::Remove(int index)
{
    if (!Valid(index))
        return false;
    items_.erase(items_.begin() + index);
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
        std::string_view item = items_[static_cast<std::size_t>(i)].text;
        if (exact ? CompareNoCase(item, text) == 0
                  : item.size() >= text.size() && CompareNoCase(item.substr(0, text.size()), text) == 0)
            return i;
    }
    return -1;
}
