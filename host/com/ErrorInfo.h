#pragma once
// Error-information records: a failing method describes its failure in a record and makes
// it the calling thread's current one; the caller takes it (get-and-clear) after seeing
// the failure status.

#include "host/com/Unknown.h"

inline constexpr IID IID_IErrorInfo{0x1CF2B120, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xC2, 0x5A}};
inline constexpr IID IID_ICreateErrorInfo{0x22F03340, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xC2, 0x5A}};

// Reading a record. The strings come as new BSTRs that the caller frees (null when unset).
struct IErrorInfo : IUnknown {
    virtual HRESULT GetGUID(GUID* guid) = 0;
    virtual HRESULT GetSource(BSTR* source) = 0;
    virtual HRESULT GetDescription(BSTR* description) = 0;
    virtual HRESULT GetHelpFile(BSTR* helpFile) = 0;
    virtual HRESULT GetHelpContext(DWORD* helpContext) = 0;

protected:
    ~IErrorInfo() = default;
};

// Filling a record: the interface that raised it, its source (a ProgID), the description.
struct ICreateErrorInfo : IUnknown {
    virtual HRESULT SetGUID(REFGUID guid) = 0;
    virtual HRESULT SetSource(LPCOLESTR source) = 0;
    virtual HRESULT SetDescription(LPCOLESTR description) = 0;
    virtual HRESULT SetHelpFile(LPCOLESTR helpFile) = 0;
    virtual HRESULT SetHelpContext(DWORD helpContext) = 0;

protected:
    ~ICreateErrorInfo() = default;
};

// A new empty record (its IErrorInfo through QueryInterface).
HRESULT CreateErrorInfo(ICreateErrorInfo** record);
// Makes `record` the thread's current record (null clears it); `reserved` must be 0.
HRESULT SetErrorInfo(DWORD reserved, IErrorInfo* record);
// Hands the thread's current record to the caller and clears it: S_OK with the record,
// S_FALSE and null when there is none.
HRESULT GetErrorInfo(DWORD reserved, IErrorInfo** record);
