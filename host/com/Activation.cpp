/*
 * Creates objects from in-process server libraries. CoGetClassObject finds the library path
 * registered under HKEY_CLASSES_ROOT for the class, refuses relative paths and paths that
 * CheckTrustedPath rejects, loads the library through a process-wide cache, and calls its
 * DllGetClassObject. CoCreateInstance asks that for an IClassFactory, creates the instance and
 * releases the factory. Libraries stay in the cache, keyed by path, until CoFreeUnusedLibraries
 * finds that their DllCanUnloadNow returns S_OK. Each refusal is printed to stderr and returned as
 * an HRESULT.
 */
#include "host/com/Activation.h"

#include "host/com/Apartment.h"
#include "host/win/Registry.h"

#include "base/TrustedPath.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <dlfcn.h>

namespace {

// Libraries loaded by path; each stays loaded until it agrees to be unloaded.
class LoadedLibraries {
public:
    // The library's handle, loading it the first time; null with `error` set on failure.
    void* Load(const std::string& path, std::string& error)
    {
        // The lookup and dlopen happen under one lock, so two threads loading the same path store
        // a single handle. A failed load is not cached, so the next call tries again.
        std::lock_guard lock(mutex_);
        auto it = handles_.find(path);
        if (it != handles_.end())
            return it->second;
        // RTLD_NOW makes an unresolved symbol fail here rather than at its first call. RTLD_LOCAL
        // keeps this library's symbols out of lookups made for other libraries.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* reason = dlerror();
            error = reason ? reason : "unknown reason";
            return nullptr;
        }
        handles_[path] = handle;
        return handle;
    }

    void FreeUnused()
    {
        std::vector<void*> unload;
        {
            std::lock_guard lock(mutex_);
            for (auto it = handles_.begin(); it != handles_.end();) {
                // A library that does not export DllCanUnloadNow is never unloaded.
                auto canUnload = reinterpret_cast<DllCanUnloadNowFunction>(dlsym(it->second, "DllCanUnloadNow"));
                if (canUnload && canUnload() == S_OK) {
                    unload.push_back(it->second);
                    // erase returns the following entry, which keeps the walk valid while entries
                    // are removed.
                    it = handles_.erase(it);
                } else {
                    ++it;
                }
            }
        }
        // Outside the lock: a library's own clean-up may call back into the run time.
        for (void* handle : unload)
            dlclose(handle);
    }

private:
    std::mutex mutex_;
    std::map<std::string, void*> handles_;
};

LoadedLibraries& Libraries()
{
    static LoadedLibraries libraries;
    return libraries;
}

// The InprocServer32 path registered for `clsid` ("" when there is none).
std::string InprocServerPath(REFCLSID clsid)
{
    const std::string keyPath = "CLSID\\" + FormatGuid(clsid) + "\\InprocServer32";
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return {};
    std::string path;
    DWORD type = 0;
    DWORD size = 0;
    // This first query passes null data, so it only fetches the type and the byte size of the
    // default value. An empty or non-string value leaves the path empty.
    if (RegQueryValueEx(key, nullptr, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ) && size > 0) {
        std::string buffer(size, '\0');
        if (RegQueryValueEx(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()), &size) ==
            ERROR_SUCCESS)
            path.assign(buffer.c_str()); // up to the NUL
    }
    RegCloseKey(key);
    return path;
}

} // namespace

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // *object is already null at this point, so every failure below leaves the caller holding a
    // null pointer.
    if (!IsComInitialized())
        return CO_E_NOTINITIALIZED;
    // Only in-process servers are supported. Any other context reports the class as not
    // registered.
    if (!(context & CLSCTX_INPROC_SERVER))
        return REGDB_E_CLASSNOTREG;
    const std::string path = InprocServerPath(clsid);
    if (path.empty())
        return REGDB_E_CLASSNOTREG;
    const std::string name = FormatGuid(clsid);
    if (path.front() != '/') {
        // A relative name would be looked up in the current folder or the search path.
        std::fprintf(stderr, "class %s: the library path '%s' is not absolute\n", name.c_str(), path.c_str());
        return CO_E_DLLNOTFOUND;
    }
    // Code that another user could have put there or may change is never loaded.
    if (const PathTrust trust = CheckTrustedPath(path, TrustedOwners::UserOrRoot); !trust.Trusted()) {
        std::fprintf(stderr, "class %s: the library '%s' is not loaded: %s\n", name.c_str(), path.c_str(),
                     trust.problem.c_str());
        return E_ACCESSDENIED;
    }
    std::string error;
    void* library = Libraries().Load(path, error);
    if (!library) {
        std::fprintf(stderr, "class %s: cannot load '%s': %s\n", name.c_str(), path.c_str(), error.c_str());
        return CO_E_DLLNOTFOUND;
    }
    auto getClassObject = reinterpret_cast<DllGetClassObjectFunction>(dlsym(library, "DllGetClassObject"));
    if (!getClassObject) {
        std::fprintf(stderr, "class %s: '%s' has no DllGetClassObject\n", name.c_str(), path.c_str());
        return CO_E_ERRORINDLL;
    }
    // The library's own HRESULT is passed back unchanged.
    return getClassObject(clsid, iid, object);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    IClassFactory* factory = nullptr;
    HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr))
        return hr;
    // This guards against a factory that reports success but leaves the pointer null.
    if (!factory)
        return E_UNEXPECTED;
    hr = factory->CreateInstance(outer, iid, object);
    // The factory is released whether or not CreateInstance succeeded.
    factory->Release();
    return hr;
}

void CoFreeUnusedLibraries() { Libraries().FreeUnused(); }
