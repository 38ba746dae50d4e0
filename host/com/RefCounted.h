#pragma once
// The reference count of a component object: AddRef and Release for every interface the
// object implements, changed atomically; the last Release deletes the object. An object
// starts with no reference; its creator's QueryInterface gives the first.

#include <atomic>

#include "host/com/Unknown.h"

template <class... Interfaces>
class RefCounted : public Interfaces... {
public:
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override
    {
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    virtual ~RefCounted() = default;

private:
    std::atomic<ULONG> references_{0};
};
