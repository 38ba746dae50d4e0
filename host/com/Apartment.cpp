/*
 * Keeps an initialisation count and model for each thread, and a process-wide count of threads
 * that are initialised. CoInitializeEx raises these counts and CoUninitialize lowers them. The
 * thread that brings the process count to zero unloads the libraries.
 */
#include "host/com/Apartment.h"

#include "host/com/Activation.h"

#include <atomic>

namespace {

struct ThreadApartment {
    int count = 0;
    DWORD model = COINIT_APARTMENTTHREADED;
};

thread_local ThreadApartment apartment;
std::atomic<int> initialisedThreads{0};

} // namespace

HRESULT CoInitializeEx(void* reserved, DWORD model)
{
    if (reserved || (model != COINIT_MULTITHREADED && model != COINIT_APARTMENTTHREADED))
        return E_INVALIDARG;
    // A repeat call in the same model only nests, so two CoInitialize calls need two
    // CoUninitialize calls.
    if (apartment.count > 0) {
        if (apartment.model != model)
            return RPC_E_CHANGED_MODE;
        ++apartment.count;
        return S_FALSE;
    }
    apartment.count = 1;
    apartment.model = model;
    ++initialisedThreads;
    return S_OK;
}

HRESULT CoInitialize(void* reserved) { return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED); }

void CoUninitialize()
{
    if (apartment.count == 0)
        return;
    if (--apartment.count > 0)
        return;
    if (--initialisedThreads == 0)
        CoFreeUnusedLibraries();
}

bool IsComInitialized() { return apartment.count > 0; }
