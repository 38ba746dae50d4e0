/*
 * Splits a text at a separator into its non-empty fields, then fills the caller's buffers in two
 * passes. The first pass checks that each buffer has room for its field, or for the "0" default,
 * with its NUL. The second pass copies. A call that fails therefore leaves every buffer untouched.
 */
#include "diagnostics/framework/SplitFields.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string_view> fields_of(std::string_view text, char separator)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    // Using <= also takes the last field, after the final separator. Example: "a,,b" split at ','
    // gives "a" and "b"; the empty field between them is skipped.
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

} // namespace

int split_fields(const char* text, char separator, std::initializer_list<std::span<char>> buffers)
{
    if (!text || text[0] == separator || buffers.size() == 0 || buffers.size() > MAX_SPLIT_FIELDS)
        return 0;
    const std::vector<std::string_view> fields = fields_of(text, separator);

    std::size_t index = 0;
    for (std::span<char> buffer : buffers) {
        const std::string_view field = index < fields.size() ? fields[index] : std::string_view("0");
        // The check uses >= because the NUL needs one more byte: a 4-byte buffer takes at most 3
        // characters.
        if (buffer.empty() || field.size() >= buffer.size())
            return 0;
        ++index;
    }
    index = 0;
    for (std::span<char> buffer : buffers) {
        const std::string_view field = index < fields.size() ? fields[index] : std::string_view("0");
        std::memcpy(buffer.data(), field.data(), field.size());
        buffer[field.size()] = '\0';
        ++index;
    }
    return 1;
}
