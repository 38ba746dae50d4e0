#pragma once
// The base of every symbol-table entry: its name (with the leading '$' or '&') and a
// reference count. A new entry starts with one reference, the one its table holds; the
// entry deletes itself when the last reference is released.

#include <atomic>
#include <cstdint>
#include <string>

class TableEntry {
public:
    explicit TableEntry(std::string name) : name_(std::move(name)) {}
    TableEntry(const TableEntry&) = delete;
    TableEntry& operator=(const TableEntry&) = delete;
    virtual ~TableEntry() = default;

    const std::string& GetName() const { return name_; }
    std::int32_t GetRefCount() const { return refs_.load(); }

    void Retain() { refs_.fetch_add(1); }
    // Drops one reference; at 0 the entry is deleted.
    void Release()
    {
        if (refs_.fetch_sub(1) == 1)
            delete this;
    }

private:
    std::string name_;
    std::atomic<std::int32_t> refs_{1};
};
