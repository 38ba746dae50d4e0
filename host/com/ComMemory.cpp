/*
 * Task memory is plain malloc and free. A BSTR is one malloc block holding a 4-byte byte count,
 * then the characters, then a NUL unit. The pointer handed out points at the characters, so Header
 * steps back to the start of the block.
 */
#include "host/com/ComMemory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

// A zero size still asks for one byte, so a zero-size request gets a real block rather than
// whatever malloc(0) yields.
void* CoTaskMemAlloc(std::size_t size) { return std::malloc(size ? size : 1); }

void CoTaskMemFree(void* memory) { std::free(memory); }

namespace {

constexpr std::size_t Prefix = sizeof(std::uint32_t);

std::uint32_t* Header(BSTR text)
{
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(text) - Prefix);
}

} // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
    // Rejects any length whose count, characters and NUL would not fit the 32-bit byte count; this
    // bound also keeps the size sum below from overflowing.
    if (length > (std::numeric_limits<std::uint32_t>::max() - Prefix) / sizeof(OLECHAR) - 1)
        return nullptr;
    const std::size_t bytes = std::size_t{length} * sizeof(OLECHAR);
    char* block = static_cast<char*>(std::malloc(Prefix + bytes + sizeof(OLECHAR)));
    if (!block)
        return nullptr;
    const auto byteLength = static_cast<std::uint32_t>(bytes);
    std::memcpy(block, &byteLength, Prefix);
    auto* chars = reinterpret_cast<OLECHAR*>(block + Prefix);
    if (text)
        std::memcpy(chars, text, bytes);
    else
        std::memset(chars, 0, bytes);
    chars[length] = 0;
    return chars;
}

void SysFreeString(BSTR text)
{
    if (text)
        std::free(Header(text));
}

UINT SysStringLen(BSTR text)
{
    if (!text)
        return 0;
    std::uint32_t bytes = 0;
    std::memcpy(&bytes, Header(text), Prefix);
    return bytes / sizeof(OLECHAR);
}

LPOLESTR CoTaskMemDuplicate(std::u16string_view text)
{
    auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(OLECHAR)));
    if (!copy)
        return nullptr;
    std::memcpy(copy, text.data(), text.size() * sizeof(OLECHAR));
    copy[text.size()] = 0;
    return copy;
}
