#include "imageeditor/app/ZulRegistry.h"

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
    // A value stored without its NUL, or one that fills the buffer, still reads as a text
    // that ends inside the buffer.
    if (size >= bufferSize)
        size = static_cast<DWORD>(bufferSize - 1);
    buffer[size] = '\0';
    return true;
}
