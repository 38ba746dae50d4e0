#include "selectionbox/VantrixModule.h"

#include "host/win/Module.h"

namespace {
// Any function of the library: its address finds the library's file.
void AddressInLibrary() {}

// The library entry routine's work on load and unload. The component run time is not
// started here: the program that loads the library owns its thread's apartment.
struct LibraryEntry {
    LibraryEntry() { VantrixModule().Init(reinterpret_cast<const void*>(&AddressInLibrary)); }
    ~LibraryEntry() { VantrixModule().Term(); }
};
const LibraryEntry libraryEntry;
} // namespace

ComModule& VantrixModule()
{
    static ComModule module;
    return module;
}

HMODULE VantrixInstance()
{
    HMODULE module = nullptr;
    GetModuleHandleEx(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                      reinterpret_cast<const char*>(&AddressInLibrary), &module);
    return module;
}
