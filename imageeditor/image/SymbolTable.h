#pragma once
// The set of entries of one symbol table, keyed by the exact name bytes (case-sensitive).
// Names are unique within a table; the table keeps one reference to each entry.

#include <map>
#include <string>
#include <string_view>

#include "imageeditor/image/EntryRef.h"
#include "imageeditor/image/SymbolErrors.h"

template <class Entry>
class SymbolTable {
public:
    SymbolTable() = default;
    SymbolTable(const SymbolTable&) = delete;
    SymbolTable& operator=(const SymbolTable&) = delete;

    // The entry of that name, or none; the table keeps it alive.
    Entry* Find(std::string_view name) const
    {
        auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : it->second.get();
    }

    // Releases every entry and empties the table.
    void ReleaseAll() { entries_.clear(); }

    std::size_t GetCount() const { return entries_.size(); }

protected:
    // Raises Except_DupSymbol when the name is taken; nothing changes then.
    void RefuseDuplicate(std::string_view name) const
    {
        if (Find(name))
            throw DupSymbolError(name);
    }

    // Inserts a new entry (its name not taken), adopting its first reference.
    Entry* Insert(Entry* entry)
    {
        EntryRef<Entry> ref = EntryRef<Entry>::Adopt(entry);
        auto [it, inserted] = entries_.emplace(entry->GetName(), std::move(ref));
        return it->second.get();
    }

private:
    std::map<std::string, EntryRef<Entry>, std::less<>> entries_;
};
