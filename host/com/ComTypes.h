#pragma once
// The component run time's basic types: wide (UTF-16) characters and strings, counts,
// locale ids and member ids.

#include "host/win/WinTypes.h"

#include <cstdint>

using ULONG = std::uint32_t;
using WCHAR = char16_t;
using OLECHAR = WCHAR;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
// A length-prefixed wide string from SysAllocStringLen (ComMemory.h); null reads as empty.
using BSTR = OLECHAR*;
using LCID = DWORD;
using MEMBERID = LONG;

constexpr MEMBERID MEMBERID_NIL = -1;
