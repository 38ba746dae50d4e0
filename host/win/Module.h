#pragma once
// Modules and their resources. Each program and each shared library carries its own resources
// (embedded at build time by kit_resources() in cmake/Kit.cmake); they are found by type and
// name, each an integer id (MAKEINTRESOURCE) or a text. Another module's file can be opened by
// its path as a data file to read its resources; no code of it runs.

#include "host/win/ResourceSection.h"
#include "host/win/WinTypes.h"

#include <string>

// One module: its file and, once asked for, its resources.
struct HINSTANCE__ {
    std::string path;
    bool dataFile = false;        // opened by LoadLibraryEx; released by FreeLibrary
    bool resourcesRead = false;
    ResourceSection resources;
};

using HRSRC = const ResourceEntry*;
using HGLOBAL = const void*;

constexpr DWORD LOAD_LIBRARY_AS_DATAFILE = 0x00000002;
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT = 0x00000002;
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS = 0x00000004;

inline const char* MAKEINTRESOURCE(WORD id) { return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(id)); }
inline bool IS_INTRESOURCE(const char* p) { return reinterpret_cast<std::uintptr_t>(p) < 0x10000; }

// Standard resource types.
inline const char* const RT_BITMAP = MAKEINTRESOURCE(2);
inline const char* const RT_MENU = MAKEINTRESOURCE(4);
inline const char* const RT_DIALOG = MAKEINTRESOURCE(5);
inline const char* const RT_STRING = MAKEINTRESOURCE(6);
inline const char* const RT_RCDATA = MAKEINTRESOURCE(10);
inline const char* const RT_ICON = MAKEINTRESOURCE(3);
inline const char* const RT_VERSION = MAKEINTRESOURCE(16);

// The program's own module for a null name; other names are not looked up (null).
HMODULE GetModuleHandle(const char* moduleName);
// With GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS: the module (program or shared library) that
// holds the address; a shared library finds its own module this way. FALSE when none does.
BOOL GetModuleHandleEx(DWORD flags, const char* moduleNameOrAddress, HMODULE* module);
// Copies the module's file path (null: the program's) into the buffer, cut to fit with a
// terminating NUL; returns the characters copied, 0 on failure.
DWORD GetModuleFileName(HMODULE module, char* fileName, DWORD size);

// Opens a module's file as a data file (no code runs, whatever the flags); null when the file
// cannot be read or is not a module.
HMODULE LoadLibraryEx(const char* path, void* reserved, DWORD flags);
// Releases a module opened by LoadLibraryEx; a running module stays.
BOOL FreeLibrary(HMODULE module);

// The first resource of the type and name, or null. A null module is the program's.
HRSRC FindResource(HMODULE module, const char* name, const char* type);
// The resource's bytes, valid while the module is open.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
const void* LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
