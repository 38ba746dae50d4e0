#include "imageeditor/app/ZulRegistry.h"

#include <algorithm>
#include <cstring>

const char* GetProgramRegistryKey()
{
    return "Software\\Quarn\\Ostrave\\Zul";
}

bool ReadRegistryValue(HKEY root, const char* keyPath, const char* valueName, char* buffer,
                       std::size_t bufferSize)
{
    if (!buffer || bufferSize == 0)
        return false;
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = REG_NONE;
    DWORD size = static_cast<DWORD>(bufferSize);
    const LSTATUS status =
        RegQueryValueEx(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return false;
    // A value stored with its NUL, or without: the text before the first NUL. A text that
    // does not leave room for its NUL is too long for the buffer and is not read (a cut path
    // names another folder).
    const std::size_t length = strnlen(buffer, std::min<std::size_t>(size, bufferSize));
    if (length >= bufferSize)
        return false;
    buffer[length] = '\0';
    return true;
}
