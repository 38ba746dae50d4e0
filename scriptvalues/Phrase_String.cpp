/*
 * Decodes the escapes of each literal body and stores or appends the decoded text.
 */
#include "scriptvalues/Phrase_String.h"

#include "scriptvalues/Escapes.h"

Phrase_String::Phrase_String(const char* lexemeText) : text_(DecodeEscapes(lexemeText)) {}

void Phrase_String::Append(const char* lexemeText)
{
    text_ += DecodeEscapes(lexemeText);
}
