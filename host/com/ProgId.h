#pragma once
// ProgIDs, the readable names of classes: HKEY_CLASSES_ROOT\<ProgID>\CLSID holds the class
// id, HKEY_CLASSES_ROOT\CLSID\{clsid}\ProgID the name.

#include "host/com/ComTypes.h"
#include "host/com/Guid.h"
#include "host/com/HResult.h"

// CO_E_CLASSSTRING when the name is not registered or cannot be a ProgID (empty, longer
// than 39 characters, or holding a backslash).
HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid);
// The registered name as task memory (free with CoTaskMemFree); REGDB_E_CLASSNOTREG when
// the class has none.
HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* progId);
// A class id from its registry form or, failing that, from a ProgID.
HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid);
