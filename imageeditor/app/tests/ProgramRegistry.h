#pragma once
// Writes a text value under the editor's own registry key (HKEY_LOCAL_MACHINE), where the
// program reads its folders from, creating the key when it is not there yet.

#include <gtest/gtest.h>

#include <string>

#include "host/win/Registry.h"
#include "imageeditor/app/ZulRegistry.h"

inline void SetRegistryText(const char* name, const std::string& value)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, GetProgramRegistryKey(), 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                  static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
}
