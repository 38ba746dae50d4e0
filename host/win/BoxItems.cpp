#include "host/win/BoxItems.h"

int BoxItems::AddItem(std::string_view text, bool sorted)
{
    return Inserted(items.Add(text, sorted));
}

int BoxItems::InsertItem(int index, std::string_view text)
{
    return Inserted(items.Insert(index, text));
}

// An item now stands at `index` (-1: none was inserted): the current one moves down with it.
int BoxItems::Inserted(int index)
{
    if (index >= 0 && current >= index)
        ++current;
    return index;
}

bool BoxItems::RemoveItem(int index)
{
    if (!items.Remove(index))
        return false;
    if (current == index)
        current = -1;
    else if (current > index)
        --current;
    return true;
}

void BoxItems::ClearItems()
{
    items.Clear();
    current = -1;
}
