/*
 * A single class factory for MultiSelectionBox, held as a function-local static so it is made on
 * first use and never deleted. CreateInstance hands object creation to TMultiSelectionBoxImpl, and
 * LockServer passes the request to the module's lock count.
 */
#include "selectionbox/MultiSelectionBoxFactory.h"

#include "selectionbox/MultiSelectionBoxImpl.h"
#include "selectionbox/VantrixModule.h"

namespace {

class Factory final : public IClassFactory {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid != IID_IUnknown && iid != IID_IClassFactory) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    // The counts are fixed because the static object is never freed through Release.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }

    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        return TMultiSelectionBoxImpl::CreateInstance(outer, iid, object);
    }
    HRESULT LockServer(BOOL lock) override
    {
        VantrixModule().LockServer(lock != FALSE);
        return S_OK;
    }
};

} // namespace

IClassFactory& MultiSelectionBoxFactory()
{
    static Factory factory;
    return factory;
}
