#pragma once
// A string value: the body of a string literal with its escapes decoded.

#include "scriptvalues/Phrase.h"

#include <string>

class Phrase_String : public Phrase {
public:
    // The text is DecodeEscapes of the lexeme text.
    explicit Phrase_String(const char* lexemeText);
    // Decodes one more literal body and appends it.
    void Append(const char* lexemeText);
    // The text (empty when unset); it may hold a NUL character decoded from a trailing backslash.
    const char* GetText() const { return text_.c_str(); }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};
