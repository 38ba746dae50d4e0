#pragma once
// One selection of a value list: a number and its text. Copies what it is given; the
// argument values stay with their owners.

#include "scriptvalues/Phrase.h"
#include "scriptvalues/PhraseIntConst.h"
#include "scriptvalues/Phrase_String.h"

#include <cstdint>
#include <string>

class PhraseListSelection : public Phrase {
public:
    PhraseListSelection(const PhraseIntConst& number, const Phrase_String& text)
        : value_(number.GetValue()), text_(text.Text()) {}
    std::int32_t GetValue() const { return value_; }
    const char* GetText() const { return text_.c_str(); }

private:
    std::int32_t value_;
    std::string text_;
};
