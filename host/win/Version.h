#pragma once
// The version block of a module file. A module carries it as its resource RT_VERSION, id 1:
// a text of "Name=Value" lines under "[LLLLCCCC]" translation headers (language and code page
// in hexadecimal; lines before any header belong to 040904B0), '#' starting a comment line.
// The block built from it holds, for each value, the query path
// "\StringFileInfo\LLLLCCCC\Name" and the value's text, each NUL-terminated.

#include "host/win/WinTypes.h"

// The size of the file's version block, 0 when it has none (or the file is not a module).
DWORD GetFileVersionInfoSize(const char* fileName, DWORD* handle);
// Writes the version block into data (length bytes, at least the size above).
BOOL GetFileVersionInfo(const char* fileName, DWORD handle, DWORD length, void* data);
// Finds a value of a block by its query path (compared without case); buffer points at the
// value's text inside the block and length is its length in characters with the NUL.
BOOL VerQueryValue(const void* block, const char* subBlock, void** buffer, UINT* length);
