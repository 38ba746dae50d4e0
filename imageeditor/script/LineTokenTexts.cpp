/*
 * Appends each token's text to one growing buffer and returns a LineToken that holds the text's
 * offset and length.
 */
#include "imageeditor/script/LineTokenTexts.h"

#include <stdexcept>

void LineTokenTexts::Restart(std::size_t bytes)
{
    buffer_.clear();
    buffer_.reserve(bytes);
}

LineToken LineTokenTexts::Keep(int token, int line, std::string_view text)
{
    // The check comes before the append, so offset plus length always fits in the 32-bit fields.
    if (text.size() > UINT32_MAX - buffer_.size())
        throw std::length_error("token texts beyond 4 GiB");
    LineToken kept;
    kept.token = token;
    kept.line = line;
    kept.offset = static_cast<std::uint32_t>(buffer_.size());
    kept.length = static_cast<std::uint32_t>(text.size());
    buffer_.append(text);
    return kept;
}
