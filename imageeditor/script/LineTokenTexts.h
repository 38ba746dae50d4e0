#pragma once
// The texts of one parse's tokens, one after the other in a single buffer: a token line keeps
// only the offset and length of each token's text, and the walk reads the text back from here.

#include <cstdint>
#include <string>
#include <string_view>

#include "imageeditor/script/LineToken.h"

class LineTokenTexts {
public:
    // Empties the buffer and makes room for `bytes` of text (the texts of a script's tokens
    // together are never longer than the script), so that keeping them does not move it.
    void Restart(std::size_t bytes);
    // Keeps the text and returns the token that refers to it. A buffer beyond 4 GiB raises
    // std::length_error.
    LineToken Keep(int token, int line, std::string_view text);
    // The text of a token made by Keep since the last Restart (an empty token: "").
    std::string_view Text(const LineToken& token) const
    {
        return std::string_view(buffer_).substr(token.offset, token.length);
    }

private:
    std::string buffer_;
};
