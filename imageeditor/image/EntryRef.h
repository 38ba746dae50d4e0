#pragma once
// One counted reference to a symbol-table entry, released when the holder goes.

#include <utility>

template <class Entry>
class EntryRef {
public:
    EntryRef() = default;
    // Takes over the reference that a new entry starts with.
    static EntryRef Adopt(Entry* entry)
    {
        EntryRef ref;
        ref.entry_ = entry;
        return ref;
    }
    // Adds a reference to an entry that someone else keeps alive.
    static EntryRef Retain(Entry* entry)
    {
        if (entry)
            entry->Retain();
        return Adopt(entry);
    }

    EntryRef(const EntryRef& other) : entry_(other.entry_)
    {
        if (entry_)
            entry_->Retain();
    }
    EntryRef(EntryRef&& other) noexcept : entry_(std::exchange(other.entry_, nullptr)) {}
    EntryRef& operator=(EntryRef other) noexcept
    {
        std::swap(entry_, other.entry_);
        return *this;
    }
    ~EntryRef()
    {
        if (entry_)
            entry_->Release();
    }

    Entry* get() const { return entry_; }
    Entry* operator->() const { return entry_; }
    explicit operator bool() const { return entry_ != nullptr; }

private:
    Entry* entry_ = nullptr;
};
