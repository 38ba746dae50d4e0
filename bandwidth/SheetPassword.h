#pragma once
// The spreadsheet report's worksheet protection password: a setting of the current user,
// the text value "SheetPassword" under Vym's key. It is never logged or shown.

#include <string>

// Vym's key below HKEY_CURRENT_USER and the value that holds the password.
constexpr const char* VymRegistryKey = "Software\\Quarn\\Ostrave\\Vym";
constexpr const char* SheetPasswordValue = "SheetPassword";

// The password: the setting's text, or the report's default when it is not set.
std::string SheetProtectionPassword();
