#pragma once
// An ordered list of owned pointers; entries may be none. Destroying the list deletes every
// entry that is not none, in list order. A user that moves an entry out sets its slot to none
// (Release), so that the list's own destruction frees nothing twice.

#include <cstddef>
#include <vector>

template <class T>
class plist {
public:
    plist() = default;
    plist(const plist&) = delete;
    plist& operator=(const plist&) = delete;
    ~plist()
    {
        for (T* element : elements_)
            delete element;
    }

    // Appends an entry (none included); the list owns it from now on. A list starts with
    // room for a few entries: most lists of a script are short.
    void AppendEntry(T* element)
    {
        if (elements_.capacity() == 0)
            elements_.reserve(4);
        elements_.push_back(element);
    }
    std::size_t GetCount() const { return elements_.size(); }
    // The entry at a position, or none outside the list.
    T* GetAt(std::size_t index) const { return index < elements_.size() ? elements_[index] : nullptr; }
    // Moves the entry out: the caller owns it and the slot reads none.
    T* Release(std::size_t index)
    {
        if (index >= elements_.size())
            return nullptr;
        T* element = elements_[index];
        elements_[index] = nullptr;
        return element;
    }

    // Deletes every entry that is not none and empties the list.
    void Clear()
    {
        for (T* element : elements_)
            delete element;
        elements_.clear();
    }

    auto begin() const { return elements_.begin(); }
    auto end() const { return elements_.end(); }

private:
    std::vector<T*> elements_;
};
