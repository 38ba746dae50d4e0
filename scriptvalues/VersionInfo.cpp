/*
 * Loads a module's version block and looks up its string values. Load replaces any earlier block
 * and sets the default translation. SetTranslation writes the query prefix into query_ once, and
 * GetValue appends each name to that prefix.
 */
#include "scriptvalues/VersionInfo.h"

#include "host/win/Module.h"
#include "host/win/Version.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

VersionInfo::VersionInfo(HMODULE module)
{
    // The platform's paths here are longer than its original 255 characters.
    char fileName[PATH_MAX];
    if (GetModuleFileName(module, fileName, sizeof fileName) > 0)
        Load(fileName);
}

void VersionInfo::Load(const char* fileName)
{
    block_.reset();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSize(fileName, &handle);
    if (size == 0)
        return;
    block_ = std::make_unique<std::uint8_t[]>(size);
    if (!GetFileVersionInfo(fileName, handle, size, block_.get())) {
        block_.reset();
        return;
    }
    SetDefaultTranslation();
}

void VersionInfo::SetTranslation(unsigned language, unsigned codePage)
{
    const int n = std::snprintf(query_, sizeof query_, "\\StringFileInfo\\%04X%04X\\", language & 0xFFFF,
                                codePage & 0xFFFF);
    // The prefix has 16 characters, 8 hex digits and a backslash, 25 in all, so names of up to 230
    // characters fit. The min keeps a cut text's length inside the buffer.
    prefixLength_ = static_cast<std::uint16_t>(n > 0 ? std::min<std::size_t>(static_cast<std::size_t>(n), QuerySize - 1) : 0);
}

const char* VersionInfo::GetValue(const char* name)
{
    if (!block_ || !name)
        return nullptr;
    const std::size_t length = std::strlen(name);
    if (length >= QuerySize - prefixLength_)
        return nullptr;
    std::memcpy(query_ + prefixLength_, name, length + 1);
    void* value = nullptr;
    UINT valueLength = 0;
    const BOOL found = VerQueryValue(block_.get(), query_, &value, &valueLength);
    // Cuts the query back to the prefix alone, ready for the next name.
    query_[prefixLength_] = '\0';
    if (!found)
        return nullptr;
    valueLength_ = valueLength;
    return static_cast<const char*>(value);
}
