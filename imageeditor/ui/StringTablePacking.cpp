/*
 * Reads a string-table field into its zero-terminated strings (Split) and writes texts back as
 * consecutive zero-terminated strings into a zero-filled field of fixed size (Pack); the two
 * functions share no state.
 */
#include "imageeditor/ui/StringTablePacking.h"

#include <algorithm>
#include <cstring>

namespace StringTablePacking {

std::vector<std::string> Split(std::span<const std::uint8_t> field, std::size_t count)
{
    std::vector<std::string> strings;
    std::size_t p = 0;
    // The loop stops after `count` strings even if bytes remain, so an empty field or a count of 0
    // gives an empty vector; two zero bytes in a row yield an empty string.
    while (strings.size() < count && p < field.size()) {
        const auto* start = field.data() + p;
        const auto* zero = static_cast<const std::uint8_t*>(std::memchr(start, 0, field.size() - p));
        if (!zero) {
            strings.emplace_back(reinterpret_cast<const char*>(start), field.size() - p);
            break;
        }
        strings.emplace_back(reinterpret_cast<const char*>(start), std::size_t(zero - start));
        // Steps past the string and its zero byte: for bytes 'a','b',0,'c',0 the first pass yields
        // "ab" and p becomes 3.
        p += std::size_t(zero - start) + 1;
    }
    return strings;
}

std::optional<std::vector<std::uint8_t>> Pack(const std::vector<std::string>& texts, std::size_t size,
                                              std::size_t& packedLength)
{
    std::vector<std::uint8_t> packed(size, 0);
    std::size_t next = 0;
    for (const std::string& text : texts) {
        // The check is a subtraction that cannot underflow because `next` never passes `size`. A
        // text needs its length plus one zero byte, so with size 4 "abcd" is refused. The zero is
        // never written explicitly; the field was zero-filled.
        if (text.size() + 1 > size - next)
            return std::nullopt;
        std::copy(text.begin(), text.end(), packed.begin() + std::ptrdiff_t(next));
        next += text.size() + 1;
    }
    // Set only on success; on failure `packedLength` keeps whatever the caller had in it.
    packedLength = next;
    return packed;
}

} // namespace StringTablePacking
