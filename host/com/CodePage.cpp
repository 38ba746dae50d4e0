#include "host/com/CodePage.h"

#include <cstring>

namespace {

// Code page 1252 from 0x80 to 0x9F; every other byte is the code point of the same value
// (the five unassigned bytes included, as the platform maps them).
constexpr char16_t High1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t ToWide(unsigned char c) { return (c >= 0x80 && c <= 0x9F) ? High1252[c - 0x80] : c; }

// The byte for `c`, or -1 when code page 1252 has none.
int ToAnsi(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (High1252[i] == c)
            return 0x80 + i;
    return -1;
}

bool Supported(UINT codePage) { return codePage == CP_ACP || codePage == CP_1252; }

} // namespace

int MultiByteToWideChar(UINT codePage, DWORD, const char* source, int sourceSize, WCHAR* target,
                        int targetSize)
{
    if (!Supported(codePage) || !source || sourceSize == 0 || sourceSize < -1 || targetSize < 0 ||
        (targetSize > 0 && !target))
        return 0;
    const std::size_t count = sourceSize == -1 ? std::strlen(source) + 1 : static_cast<std::size_t>(sourceSize);
    if (count > static_cast<std::size_t>(INT32_MAX))
        return 0;
    if (targetSize == 0)
        return static_cast<int>(count);
    if (static_cast<std::size_t>(targetSize) < count)
        return 0;
    for (std::size_t i = 0; i < count; ++i)
        target[i] = ToWide(static_cast<unsigned char>(source[i]));
    return static_cast<int>(count);
}

int WideCharToMultiByte(UINT codePage, DWORD, const WCHAR* source, int sourceSize, char* target,
                        int targetSize, const char* defaultChar, BOOL* usedDefault)
{
    if (usedDefault)
        *usedDefault = FALSE;
    if (!Supported(codePage) || !source || sourceSize == 0 || sourceSize < -1 || targetSize < 0 ||
        (targetSize > 0 && !target))
        return 0;
    const std::size_t count = sourceSize == -1 ? std::char_traits<WCHAR>::length(source) + 1
                                               : static_cast<std::size_t>(sourceSize);
    if (count > static_cast<std::size_t>(INT32_MAX))
        return 0;
    if (targetSize == 0)
        return static_cast<int>(count);
    if (static_cast<std::size_t>(targetSize) < count)
        return 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int byte = ToAnsi(source[i]);
        if (byte < 0 && usedDefault)
            *usedDefault = TRUE;
        target[i] = byte < 0 ? (defaultChar ? *defaultChar : '?') : static_cast<char>(byte);
    }
    return static_cast<int>(count);
}

std::u16string AnsiToWide(std::string_view text)
{
    std::u16string wide(text.size(), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        wide[i] = ToWide(static_cast<unsigned char>(text[i]));
    return wide;
}

std::string WideToAnsi(std::u16string_view text)
{
    std::string ansi(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int byte = ToAnsi(text[i]);
        ansi[i] = byte < 0 ? '?' : static_cast<char>(byte);
    }
    return ansi;
}
