#pragma once
// The set of entries of one symbol table, keyed by the exact name bytes (case-sensitive).
// Names are unique within a table; the table keeps one reference to each entry. The table is
// only searched by name, never walked in order, so it hashes the names.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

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
    // Hashes a name given as a string or a view alike, so that a view finds without a copy.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::unordered_map<std::string, EntryRef<Entry>, NameHash, std::equal_to<>> entries_;
};
