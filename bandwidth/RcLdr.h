#pragma once
// A loader for the resources of a program file: opens the file as a data file (no code of
// it runs) and frees it when destroyed.

#include "host/win/Module.h"
#include "host/win/WinTypes.h"

// One loaded resource: its bytes, its handle and its size.
struct RcResource {
    const void* data = nullptr;
    HRSRC handle = nullptr;
    DWORD size = 0;

    void Clear() { *this = RcResource(); }
};

class RcLdr {
public:
    // The longest path of the module's file that the loader takes (its own buffer, apart
    // from the kit's path limit).
    static constexpr DWORD ModulePathLimit = 2048;

    // Opens the module's file (null: the program's own); Except_BadExec when its path
    // cannot be obtained or the file cannot be opened.
    explicit RcLdr(HMODULE module = nullptr);
    ~RcLdr();
    RcLdr(const RcLdr&) = delete;
    RcLdr& operator=(const RcLdr&) = delete;

    // Finds and loads the resource of that type and name (each an integer id or a text)
    // into the holder; returns its size. Except_MissingResource when there is none.
    DWORD LoadString(RcResource& holder, const char* type, const char* name);

private:
    HMODULE module_ = nullptr;
};
