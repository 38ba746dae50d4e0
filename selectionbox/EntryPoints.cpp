// The library's four exported entry points.

#include "selectionbox/IMultiSelectionBox.h"
#include "selectionbox/MultiSelectionBoxFactory.h"
#include "selectionbox/MultiSelectionBoxImpl.h"
#include "selectionbox/VantrixModule.h"

#include "host/com/CodePage.h"
#include "host/com/TypeLib.h"

#include <string>

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (clsid != CLSID_MultiSelectionBox)
        return CLASS_E_CLASSNOTAVAILABLE;
    return MultiSelectionBoxFactory().QueryInterface(iid, object);
}

extern "C" HRESULT DllCanUnloadNow() { return VantrixModule().GetLockCount() == 0 ? S_OK : S_FALSE; }

extern "C" HRESULT DllRegisterServer()
{
    // The one class of the object map, then the type library (which the class's own
    // registration has registered already; the second time changes nothing).
    HRESULT hr = TMultiSelectionBoxImpl::UpdateRegistry(true);
    if (FAILED(hr))
        return hr;
    const std::string& path = VantrixModule().GetModuleFileName();
    ITypeLib* library = nullptr;
    const std::u16string widePath = AnsiToWide(path);
    hr = LoadTypeLib(widePath.c_str(), &library);
    if (FAILED(hr))
        return hr;
    hr = RegisterTypeLib(library, widePath.c_str(), nullptr);
    library->Release();
    return FAILED(hr) ? hr : S_OK;
}

extern "C" HRESULT DllUnregisterServer() { return TMultiSelectionBoxImpl::UpdateRegistry(false); }
