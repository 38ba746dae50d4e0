/*
 * Implements error records as one reference-counted object that exposes both the reading and the
 * filling interface over the same fields. One record per thread is kept in a thread_local slot.
 * SetErrorInfo replaces the slot with a new reference, and GetErrorInfo moves the slot's reference
 * to the caller. The slot's destructor releases whatever remains when the thread ends.
 */
#include "host/com/ErrorInfo.h"

#include "host/com/ComMemory.h"
#include "host/com/RefCounted.h"

#include <new>
#include <string>

namespace {

class ErrorRecord final : public RefCounted<IErrorInfo, ICreateErrorInfo> {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        // IUnknown and IErrorInfo both hand out the IErrorInfo base, so the identity pointer is
        // the same whichever way the record is reached.
        if (iid == IID_IUnknown || iid == IID_IErrorInfo)
            *object = static_cast<IErrorInfo*>(this);
        else if (iid == IID_ICreateErrorInfo)
            *object = static_cast<ICreateErrorInfo*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    HRESULT GetGUID(GUID* guid) override
    {
        if (!guid)
            return E_POINTER;
        *guid = guid_;
        return S_OK;
    }
    HRESULT GetSource(BSTR* source) override { return Give(source_, source); }
    HRESULT GetDescription(BSTR* description) override { return Give(description_, description); }
    HRESULT GetHelpFile(BSTR* helpFile) override { return Give(helpFile_, helpFile); }
    HRESULT GetHelpContext(DWORD* helpContext) override
    {
        if (!helpContext)
            return E_POINTER;
        *helpContext = helpContext_;
        return S_OK;
    }

    HRESULT SetGUID(REFGUID guid) override
    {
        guid_ = guid;
        return S_OK;
    }
    HRESULT SetSource(LPCOLESTR source) override { return Keep(source, source_); }
    HRESULT SetDescription(LPCOLESTR description) override { return Keep(description, description_); }
    HRESULT SetHelpFile(LPCOLESTR helpFile) override { return Keep(helpFile, helpFile_); }
    HRESULT SetHelpContext(DWORD helpContext) override
    {
        helpContext_ = helpContext;
        return S_OK;
    }

private:
    // Each call allocates a fresh BSTR that the caller must free. An empty stored string still
    // yields a non-null, empty BSTR.
    static HRESULT Give(const std::u16string& text, BSTR* out)
    {
        if (!out)
            return E_POINTER;
        *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    static HRESULT Keep(LPCOLESTR text, std::u16string& kept)
    {
        // A null argument stores an empty string instead of failing.
        kept = text ? text : u"";
        return S_OK;
    }

    GUID guid_;
    std::u16string source_;
    std::u16string description_;
    std::u16string helpFile_;
    DWORD helpContext_ = 0;
};

// The thread's current record, released when the thread ends.
struct CurrentRecord {
    IErrorInfo* record = nullptr;
    ~CurrentRecord()
    {
        if (record)
            record->Release();
    }
};

thread_local CurrentRecord current;

} // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo** record)
{
    if (!record)
        return E_POINTER;
    auto* created = new (std::nothrow) ErrorRecord;
    if (!created) {
        *record = nullptr;
        return E_OUTOFMEMORY;
    }
    return created->QueryInterface(IID_ICreateErrorInfo, reinterpret_cast<void**>(record));
}

HRESULT SetErrorInfo(DWORD reserved, IErrorInfo* record)
{
    if (reserved != 0)
        return E_INVALIDARG;
    // The new record is referenced before the old one is released, so setting the record that is
    // already current does not free it.
    if (record)
        record->AddRef();
    IErrorInfo* old = current.record;
    current.record = record;
    if (old)
        old->Release();
    return S_OK;
}

HRESULT GetErrorInfo(DWORD reserved, IErrorInfo** record)
{
    if (!record)
        return E_POINTER;
    *record = nullptr;
    if (reserved != 0)
        return E_INVALIDARG;
    *record = current.record;
    // The slot's reference moves to the caller without an AddRef, so a second call returns
    // S_FALSE.
    current.record = nullptr;
    return *record ? S_OK : S_FALSE;
}
