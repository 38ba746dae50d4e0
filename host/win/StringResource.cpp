/*
 * Loads a numbered RT_STRING resource's text from a module, cut at any NUL, or empty when absent.
 */
#include "host/win/StringResource.h"

namespace {
std::string ModuleString(HINSTANCE module, UINT id)
{
    // MAKEINTRESOURCE takes only a WORD, so larger ids give no string.
    if (id > 0xFFFF)
        return {};
    HRSRC found = FindResource(module, MAKEINTRESOURCE(static_cast<WORD>(id)), RT_STRING);
    if (found == nullptr)
        return {};
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
    if (bytes == nullptr)
        return {};
    std::string text(bytes, SizeofResource(module, found));
    // A string ends at its first NUL, if it has one.
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    return text;
}
} // namespace

std::string LoadStringResource(UINT id) { return ModuleString(nullptr, id); }
