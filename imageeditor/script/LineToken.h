#pragma once
// One token of a token line as the preprocessor keeps it between reading and walking: the
// main grammar's terminal, the line it starts on (0 for an inserted end-of-definition token)
// and where its text lies in the script as the parse keeps it (an inserted token: nowhere,
// its text is empty). Sixteen bytes, so that the tokens of a long script stay small; the walk
// hands each out as a whole ParseLexeme.

#include <cstdint>

struct LineToken {
    std::int32_t token = 0;
    std::int32_t line = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};
