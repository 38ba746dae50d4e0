#pragma once
// IUnknown, the root of every interface: interface lookup and the reference count.
// Interfaces are abstract structs whose virtual functions are the slots in order.

#include "host/com/ComTypes.h"
#include "host/com/Guid.h"
#include "host/com/HResult.h"

inline constexpr IID IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct IUnknown {
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default; // objects are destroyed by their last Release
};
