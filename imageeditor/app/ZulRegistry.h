#pragma once
// The editor's values in the registry: read only, under HKEY_LOCAL_MACHINE.

#include <cstddef>

#include "host/win/Registry.h"

// "Software\Quarn\Ostrave\Zul".
const char* GetProgramRegistryKey();
// Opens the key with query access, reads the value's bytes into the buffer (at most
// `bufferSize` of them) and closes the key; true only when both steps succeed. A text value
// is always ended with a NUL within the buffer; one that does not fit with its NUL is not
// read (false), never cut.
bool ReadRegistryValue(HKEY root, const char* keyPath, const char* valueName, char* buffer,
                       std::size_t bufferSize);
