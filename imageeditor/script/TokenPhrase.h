#pragma once
// One token of a token line, with its lexeme; the token number is the main grammar's
// terminal.

#include "scriptvalues/ParseLexeme.h"
#include "scriptvalues/Phrase.h"

class TokenPhrase : public Phrase {
public:
    explicit TokenPhrase(ParseLexeme lexeme) : lexeme_(std::move(lexeme)) {}
    const ParseLexeme& GetLexeme() const { return lexeme_; }
    // Moves the lexeme out (to the line that keeps it).
    ParseLexeme TakeLexeme() { return std::move(lexeme_); }

private:
    ParseLexeme lexeme_;
};
