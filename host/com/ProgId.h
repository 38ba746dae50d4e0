#pragma once
// ProgIDs, the readable names of classes: HKEY_CLASSES_ROOT\<ProgID>\CLSID holds the class
// id, HKEY_CLASSES_ROOT\CLSID\{clsid}\ProgID the name.

#include "host/com/ComTypes.h"
#include "host/com/Guid.h"
#include "host/com/HResult.h"

// The registered name as task memory (free with CoTaskMemFree); REGDB_E_CLASSNOTREG when
// the class has none.
HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* progId);
