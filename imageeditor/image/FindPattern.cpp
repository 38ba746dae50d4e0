#include "imageeditor/image/FindPattern.h"

#include <cstring>
#include <vector>

namespace {

// Failure table: t[i] + 1 is the length of the longest proper border of the first i
// pattern bytes; t[0] = -2 and t[1] = -1 mark a restart from the first pattern byte.
std::vector<std::int32_t> BuildFailureTable(const std::uint8_t* pattern, std::uint32_t n)
{
    std::vector<std::int32_t> t(n);
    t[0] = -2;
    t[1] = -1;
    for (std::uint32_t i = 2; i < n; ++i) {
        std::int32_t j = t[i - 1] + 1;
        while (j >= 0 && pattern[i - 1] != pattern[j])
            j = t[j] + 1;
        t[i] = j;
    }
    return t;
}

std::uint32_t FindByte(const std::uint8_t* image, std::uint32_t start, std::uint32_t size,
                       std::uint8_t value)
{
    if (start >= size)
        return PatternNotFound;
    const void* hit = std::memchr(image + start, value, size - start);
    return hit ? std::uint32_t(static_cast<const std::uint8_t*>(hit) - image) : PatternNotFound;
}

} // namespace

std::uint32_t FindPattern(const std::uint8_t* image, std::uint32_t start, std::uint32_t size,
                          const std::uint8_t* pattern, std::uint32_t length)
{
    if (length == 0)
        return PatternNotFound;
    if (length == 1)
        return FindByte(image, start, size, pattern[0]);
    if (start >= size || size - start < length)
        return PatternNotFound;

    const std::vector<std::int32_t> t = BuildFailureTable(pattern, length);
    const std::int32_t n = std::int32_t(length);
    std::int32_t k = 0;
    for (std::uint32_t pos = start; pos < size; ++pos) {
        if (k == 0) {
            // Nothing matched yet: jump straight to the next candidate first byte.
            pos = FindByte(image, pos, size, pattern[0]);
            if (pos == PatternNotFound)
                return PatternNotFound;
        }
        while (k >= 0 && image[pos] != pattern[k])
            k = t[k] + 1;
        ++k;
        if (k == n)
            return pos + 1 - length;
    }
    return PatternNotFound;
}
