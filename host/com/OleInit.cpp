#include "host/com/OleInit.h"

#include "host/com/Apartment.h"

#include <cstdlib>

namespace {
void LeaveApartment() { CoUninitialize(); }
} // namespace

BOOL AfxOleInit()
{
    const HRESULT result = CoInitialize(nullptr);
    if (FAILED(result))
        return FALSE;
    // One leave for every successful join, when the process ends.
    std::atexit(LeaveApartment);
    return TRUE;
}
