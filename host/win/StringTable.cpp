/*
 * Reads numbered strings from a module's string table. FindString locates the RT_STRING resource
 * named by the number and keeps its bytes up to the first NUL or the resource's end. LoadString
 * copies that text into a caller's buffer, and AfxLoadString returns it for the program's own
 * module.
 */
#include "host/win/StringTable.h"

#include <algorithm>
#include <cstring>

namespace {
bool FindString(HINSTANCE module, UINT id, std::string& text)
{
    if (id == 0 || id > 0xFFFF)
        return false;
    HRSRC found = FindResource(module, MAKEINTRESOURCE(static_cast<WORD>(id)), RT_STRING);
    if (!found)
        return false;
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
    if (!bytes)
        return false;
    const std::size_t size = SizeofResource(module, found);
    text.assign(bytes, std::find(bytes, bytes + size, '\0'));
    return true;
}
} // namespace

int LoadString(HINSTANCE module, UINT id, char* buffer, int bufferMax)
{
    if (!buffer || bufferMax <= 0)
        return 0;
    std::string text;
    if (!FindString(module, id, text)) {
        buffer[0] = '\0';
        return 0;
    }
    // The copy is cut to bufferMax - 1 bytes so the NUL always fits. With bufferMax 4 and the text
    // "Hello", count is 3 and the buffer holds "Hel".
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(bufferMax - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

std::string AfxLoadString(UINT id)
{
    std::string text;
    FindString(nullptr, id, text);
    return text;
}
