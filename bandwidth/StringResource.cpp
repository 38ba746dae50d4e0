/*
 * Looks up a string resource by id in the program's own module and returns its bytes up to the
 * first NUL. Each failure yields an empty string.
 */
#include "bandwidth/StringResource.h"

#include "host/win/Module.h"

std::string LoadStringResource(UINT id)
{
    // Ids above 0xFFFF cannot be passed as a 16-bit resource id.
    if (id > 0xFFFF)
        return {};
    HRSRC found = FindResource(nullptr, MAKEINTRESOURCE(static_cast<WORD>(id)), RT_STRING);
    if (found == nullptr)
        return {};
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    if (bytes == nullptr)
        return {};
    std::string text(bytes, SizeofResource(nullptr, found));
    // A string ends at its first NUL, if it has one.
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    return text;
}
