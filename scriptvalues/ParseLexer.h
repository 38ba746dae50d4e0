#pragma once
// The lexer side of the parser run time: a source of lexemes over one whole input.

#include "scriptvalues/ParseLexeme.h"

#include <optional>

class ParseLexer {
public:
    virtual ~ParseLexer() = default;
    // The next lexeme, or none at the end of the input. A character that starts no token
    // raises ParseError_Lexical.
    virtual std::optional<ParseLexeme> NextLexeme() = 0;
    // The line the lexer has reached, counted from 1.
    virtual int GetLine() const = 0;
};
