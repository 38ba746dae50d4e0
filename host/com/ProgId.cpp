/*
 * Looks up a class's ProgID in the registry. ReadDefaultText reads one key's default string, and
 * ProgIDFromCLSID reads it from CLSID\{clsid}\ProgID and returns a wide copy in task memory.
 */
#include "host/com/ProgId.h"

#include "host/com/CodePage.h"
#include "host/com/ComMemory.h"
#include "host/win/Registry.h"

namespace {

// The default value of HKEY_CLASSES_ROOT\<path> as text; false when there is none.
bool ReadDefaultText(const std::string& path, std::string& text)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = 0;
    DWORD size = 0;
    // The first query passes no buffer, so it only fetches the type and the byte size; only a
    // non-empty REG_SZ value goes on to the second read.
    bool found = RegQueryValueEx(key, nullptr, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
                 type == REG_SZ && size > 0;
    if (found) {
        std::string buffer(size, '\0');
        found = RegQueryValueEx(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()), &size) ==
                ERROR_SUCCESS;
        // Going through c_str() drops the terminating nul that size counts.
        text.assign(buffer.c_str());
    }
    RegCloseKey(key);
    // An empty value counts as no value.
    return found && !text.empty();
}

} // namespace

HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* progId)
{
    if (!progId)
        return E_INVALIDARG;
    *progId = nullptr;
    std::string text;
    if (!ReadDefaultText("CLSID\\" + FormatGuid(clsid) + "\\ProgID", text))
        return REGDB_E_CLASSNOTREG;
    *progId = CoTaskMemDuplicate(AnsiToWide(text));
    return *progId ? S_OK : E_OUTOFMEMORY;
}
