/*
 * Turns each CR LF pair into LF, keeps a lone CR, and appends one LF: 'a\r\nb' becomes 'a\nb\n'.
 */
#include "scriptvalues/ParseInput.h"

std::string ParseInputText(std::string text)
{
    // CR LF becomes LF, in place.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        text[kept++] = text[i];
    }
    text.resize(kept);
    text += '\n';
    return text;
}
