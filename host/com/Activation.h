#pragma once
// Creation of objects by class id through the registry: the key InprocServer32 under
// HKEY_CLASSES_ROOT\CLSID\{clsid} names the component's shared library by its absolute
// path; the library is loaded once (dlopen) and its DllGetClassObject gives the class
// factory. Only in-process servers exist here.

#include "host/com/ClassFactory.h"

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
constexpr DWORD CLSCTX_INPROC = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;
constexpr DWORD CLSCTX_ALL = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER |
                             CLSCTX_REMOTE_SERVER;

// The class factory (or another interface of the class object) of `clsid`.
// E_POINTER for a null `object`; CO_E_NOTINITIALIZED on a thread that did not initialise;
// REGDB_E_CLASSNOTREG when the class or its InprocServer32 path is not registered (or
// `context` excludes in-process servers); CO_E_DLLNOTFOUND when the path is not absolute
// or the library does not load; E_ACCESSDENIED, without loading it, when the library or a
// folder above it may be changed by another user (its file not the user's or root's, or
// writable by others, base/TrustedPath.h); CO_E_ERRORINDLL when it lacks DllGetClassObject.
// Load failures are also told on standard error with the reason, naming the path.
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* serverInfo, REFIID iid, void** object);
// A new object of `clsid` through its class factory, asked for `iid`.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);
// Unloads every loaded library whose DllCanUnloadNow answers S_OK.
void CoFreeUnusedLibraries();
