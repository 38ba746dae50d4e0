#pragma once
// Initialisation of the run time per thread. Each successful CoInitialize/CoInitializeEx
// must be matched by one CoUninitialize; when the last thread uninitialises, the libraries
// that agree to be unloaded are unloaded (CoFreeUnusedLibraries).

#include "host/com/HResult.h"

constexpr DWORD COINIT_MULTITHREADED = 0x0;
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;

// S_OK the first time on a thread, S_FALSE when it was already initialised in the same
// model, RPC_E_CHANGED_MODE (nothing counted) for the other model.
HRESULT CoInitializeEx(void* reserved, DWORD model);
// The single-threaded apartment: CoInitializeEx(reserved, COINIT_APARTMENTTHREADED).
HRESULT CoInitialize(void* reserved);
// Ignored on a thread that is not initialised.
void CoUninitialize();

// Whether the calling thread is initialised (creation needs it).
bool IsComInitialized();
