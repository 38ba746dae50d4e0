#pragma once
// Memory that the run time hands across to callers: task memory (CoTaskMemAlloc, freed by
// the receiver with CoTaskMemFree) and BSTR strings (a 32-bit byte length in front of the
// characters, a NUL after them).

#include "host/com/ComTypes.h"

#include <cstddef>
#include <string>

void* CoTaskMemAlloc(std::size_t size);
void CoTaskMemFree(void* memory);

// A string of `length` characters copied from `text` (left zero when `text` is null).
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
// The length in characters; 0 for null.
UINT SysStringLen(BSTR text);

// A task-memory copy of `text` with its NUL (null when memory runs out).
LPOLESTR CoTaskMemDuplicate(std::u16string_view text);
