// The probe component: object, class factory, entry points, type library, registration.

#include "ProbeComponent.h"

#include "host/com/Apartment.h"
#include "host/com/ClassFactory.h"
#include "host/com/CodePage.h"
#include "host/com/ComMemory.h"
#include "host/com/ComModule.h"
#include "host/com/RefCounted.h"
#include "host/com/ErrorInfo.h"
#include "host/com/ProgId.h"
#include "host/com/TypeLib.h"
#include "host/win/Registry.h"

#include <atomic>
#include <cstring>
#include <new>
#include <string>

// Declared ahead so that LibraryLifetime can give its address to module.Init before the definition
// further down.
extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object);

namespace {

// Module state shared by the objects, the factory and the exports. Its lock count decides
// DllCanUnloadNow.
ComModule module;

// Load and unload of the library: the run time for the loading thread, the module state.
struct LibraryLifetime {
    bool comStarted = false;
    // When the library loads, the loading thread is initialised; S_OK and S_FALSE both count as
    // started. Only a successful start is undone at unload, so a thread already in the other model
    // is left as it was. module.Init receives the address of a function of this library.
    LibraryLifetime()
    {
        comStarted = SUCCEEDED(CoInitialize(nullptr));
        module.Init(reinterpret_cast<const void*>(&DllGetClassObject));
    }
    ~LibraryLifetime()
    {
        module.Term();
        if (comStarted)
            CoUninitialize();
    }
} lifetime;

// Parameter lists of the four IProbe methods. GetName's buffer carries no direction flag.
constexpr TypeLibParam nameIn[] = {{"name", "LPSTR", PARAMFLAG_FIN}};
constexpr TypeLibParam nameBuffer[] = {{"buffer", "LPSTR", PARAMFLAG_NONE}};
constexpr TypeLibParam valueIn[] = {{"value", "long", PARAMFLAG_FIN}};
constexpr TypeLibParam messageIn[] = {{"message", "LPSTR", PARAMFLAG_FIN}};
// Ids 1 to 4 follow method order; the type library test reads id 4 as "Fail".
constexpr TypeLibMethod probeMethods[] = {
    {"SetName", 1, nameIn},
    {"GetName", 2, nameBuffer},
    {"Check", 3, valueIn},
    {"Fail", 4, messageIn},
};
constexpr TypeLibInterface probeInterfaces[] = {
    {"IProbe", IID_IProbe, 1, 0, "Interface for Probe Object", "IUnknown", 0, probeMethods},
};
constexpr TypeLibClass probeClasses[] = {
    {"Probe", CLSID_Probe, 1, 0, ProbeClassDoc, TYPEFLAG_FCANCREATE, "IProbe"},
};
// Version 1.0 and lcid 0x409 make up the registered key path TypeLib\{LIBID}\1.0\409\win32.
constexpr TypeLibDescription probeLibrary = {
    "KitTestProbe", LIBID_Probe, 1, 0, 0x409, "Probe Library", nullptr, probeInterfaces, probeClasses,
};

// Each live Probe holds a module lock from construction to destruction, so DllCanUnloadNow answers
// S_FALSE while one exists.
class Probe final : public RefCounted<IProbe> {
public:
    Probe() { module.Lock(); }
    ~Probe() { module.Unlock(); }

    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid != IID_IUnknown && iid != IID_IProbe) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IProbe*>(this);
        AddRef();
        return S_OK;
    }
    HRESULT SetName(const char* name) override
    {
        name_ = name ? name : "";
        return S_OK;
    }
    HRESULT GetName(char* buffer) override
    {
        // Writes the name with its terminating NUL, name_.size() + 1 bytes: 6 for "probe".
        std::memcpy(buffer, name_.c_str(), name_.size() + 1);
        return S_OK;
    }
    HRESULT Check(LONG value) override { return value ? S_OK : S_FALSE; }
    // Builds a record carrying IProbe's IID, with the ProgID as source when the registry maps the
    // class to one, and `message` as wide text for the description. It sets the record on the
    // calling thread. DISP_E_EXCEPTION is returned whether or not the record could be made.
    HRESULT Fail(const char* message) override
    {
        ICreateErrorInfo* create = nullptr;
        if (SUCCEEDED(CreateErrorInfo(&create))) {
            create->SetGUID(IID_IProbe);
            LPOLESTR progId = nullptr;
            if (SUCCEEDED(ProgIDFromCLSID(CLSID_Probe, &progId)))
                create->SetSource(progId);
            // CoTaskMemFree accepts null, so this holds also when ProgIDFromCLSID failed.
            CoTaskMemFree(progId);
            create->SetDescription(AnsiToWide(message ? message : "").c_str());
            IErrorInfo* record = nullptr;
            if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&record)))) {
                SetErrorInfo(0, record);
                record->Release();
            }
            create->Release();
        }
        return DISP_E_EXCEPTION;
    }

private:
    std::string name_;
};

// One static factory object serves every request. AddRef and Release change no count and never
// delete it, so QueryInterface adds no reference.
class ProbeFactory final : public IClassFactory {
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
    ULONG AddRef() override { return 2; } // lives as long as the library
    ULONG Release() override { return 1; }

    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        // Allocation failure becomes E_OUTOFMEMORY instead of an exception crossing the component
        // boundary.
        auto* probe = new (std::nothrow) Probe;
        if (!probe)
            return E_OUTOFMEMORY;
        // The factory's own reference keeps the object alive while QueryInterface runs. Its
        // Release afterwards leaves only the reference the caller received, if any.
        probe->AddRef();
        const HRESULT hr = probe->QueryInterface(iid, object);
        probe->Release();
        return hr;
    }
    // Passes lock and unlock on to module.LockServer as a bool.
    HRESULT LockServer(BOOL lock) override
    {
        module.LockServer(lock != FALSE);
        return S_OK;
    }
};

ProbeFactory factory;

// Creates or opens the key under HKEY_CLASSES_ROOT and sets one string value: the default value
// when `name` is null. The size counts the NUL. If the key cannot be created, nothing is written
// and nothing is reported.
void WriteDefault(const std::string& path, const std::string& text, const char* name = nullptr)
{
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                  static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
}

} // namespace

// Embeds probeLibrary in this library, so LoadTypeLib on the library's own file finds it.
KIT_TYPELIB_RESOURCE(probeLibrary)

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // Only the Probe class is served. The out pointer is nulled first, so every failure leaves it
    // null.
    if (clsid != CLSID_Probe)
        return CLASS_E_CLASSNOTAVAILABLE;
    return factory.QueryInterface(iid, object);
}

// S_OK only while the module's lock count is zero.
extern "C" HRESULT DllCanUnloadNow() { return module.GetLockCount() == 0 ? S_OK : S_FALSE; }

// Loads the type library from this library's own file first; if that fails, no key is written. It
// then writes the class, its InprocServer32 path and Apartment threading model, the ProgID in both
// directions, and the Typelib link. The type library's own keys come last, and their result is the
// function's.
extern "C" HRESULT DllRegisterServer()
{
    const std::string path = module.GetModuleFileName();
    ITypeLib* library = nullptr;
    HRESULT hr = LoadTypeLib(AnsiToWide(path).c_str(), &library);
    if (FAILED(hr))
        return hr;
    const std::string clsid = "CLSID\\" + FormatGuid(CLSID_Probe);
    WriteDefault(clsid, ProbeClassDoc);
    WriteDefault(clsid + "\\InprocServer32", path);
    WriteDefault(clsid + "\\InprocServer32", "Apartment", "ThreadingModel");
    WriteDefault(ProbeProgId, ProbeClassDoc);
    WriteDefault(std::string(ProbeProgId) + "\\CLSID", FormatGuid(CLSID_Probe));
    WriteDefault(clsid + "\\ProgID", ProbeProgId);
    WriteDefault(clsid + "\\Typelib", FormatGuid(LIBID_Probe));
    hr = RegisterTypeLib(library, AnsiToWide(path).c_str(), nullptr);
    library->Release();
    return hr;
}

extern "C" HRESULT DllUnregisterServer()
{
    // Deletes the class and ProgID trees and always answers S_OK. The TypeLib keys that
    // RegisterTypeLib wrote are left in place.
    RegDeleteTree(HKEY_CLASSES_ROOT, ("CLSID\\" + FormatGuid(CLSID_Probe)).c_str());
    RegDeleteTree(HKEY_CLASSES_ROOT, ProbeProgId);
    return S_OK;
}
