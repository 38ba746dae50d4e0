/*
 * Converts between single code page 1252 bytes and UTF-16 units, one unit per byte, using the base
 * table functions. The buffer form checks its arguments and sizes before it writes anything.
 */
#include "host/com/CodePage.h"

#include "base/Cp1252.h"

namespace {

char16_t ToWide(unsigned char c) { return Cp1252ToUnicode(c); }

// The byte for `c`, or -1 when code page 1252 has none.
int ToAnsi(char16_t c) { return UnicodeToCp1252(c); }

bool Supported(UINT codePage) { return codePage == CP_ACP || codePage == CP_1252; }

} // namespace

int WideCharToMultiByte(UINT codePage, DWORD, const WCHAR* source, int sourceSize, char* target,
                        int targetSize, const char* defaultChar, BOOL* usedDefault)
{
    if (usedDefault)
        *usedDefault = FALSE;
    if (!Supported(codePage) || !source || sourceSize == 0 || sourceSize < -1 || targetSize < 0 ||
        (targetSize > 0 && !target))
        return 0;
    // With -1 the terminating NUL is counted too: u"ab" with -1 gives count 3, and three bytes are
    // written.
    const std::size_t count = sourceSize == -1 ? std::char_traits<WCHAR>::length(source) + 1
                                               : static_cast<std::size_t>(sourceSize);
    if (count > static_cast<std::size_t>(INT32_MAX))
        return 0;
    if (targetSize == 0)
        return static_cast<int>(count);
    // This is checked before the loop, so a short buffer is left untouched rather than partly
    // filled.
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
        // Unlike WideCharToMultiByte, no default character can be chosen here; a unit the code
        // page lacks always becomes '?'.
        ansi[i] = byte < 0 ? '?' : static_cast<char>(byte);
    }
    return ansi;
}
