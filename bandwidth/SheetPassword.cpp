/*
 * Reads the protection password from the current user's setting. It falls back to the built-in
 * default when the key cannot be opened, when the value is missing or not REG_SZ, or when the
 * second read fails.
 */
#include "bandwidth/SheetPassword.h"

#include "host/win/Registry.h"

#include <vector>

namespace {

// Used while the setting is absent (or not a text).
constexpr const char* kDefaultPassword = "Kq7#vLm2!pRw9";

} // namespace

std::string SheetProtectionPassword()
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, VymRegistryKey, 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return kDefaultPassword;
    std::string password = kDefaultPassword;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueEx(key, SheetPasswordValue, nullptr, &type, nullptr, &size) ==
            ERROR_SUCCESS &&
        type == REG_SZ) {
        // The buffer gets one extra zero byte so that a value stored without its terminating NUL
        // still ends. The text is then cut at its first NUL.
        std::vector<BYTE> data(size + 1, 0);
        if (RegQueryValueEx(key, SheetPasswordValue, nullptr, &type, data.data(), &size) ==
            ERROR_SUCCESS) {
            password.assign(reinterpret_cast<const char*>(data.data()), size);
            password.resize(password.find('\0') == std::string::npos ? password.size()
                                                                     : password.find('\0'));
        }
    }
    RegCloseKey(key);
    return password;
}
