#pragma once
// One column of a table: title, byte or bit width (0 when absent) and display style
// (the FormatValue style). Copies what it is given; the argument values stay with their owners.

#include "scriptvalues/Phrase.h"
#include "scriptvalues/PhraseIntConst.h"
#include "scriptvalues/Phrase_String.h"

#include <cstdint>
#include <string>

class PhraseColumn : public Phrase {
public:
    PhraseColumn(const Phrase_String& title, const PhraseIntConst* bytes, const PhraseIntConst* bits,
                 std::int32_t format)
        : bytes_(bytes ? bytes->GetValue() : 0), bits_(bits ? bits->GetValue() : 0), title_(title.Text()),
          format_(format) {}
    const char* GetTitle() const { return title_.c_str(); }
    std::int32_t GetBytes() const { return bytes_; }
    std::int32_t GetBits() const { return bits_; }
    std::int32_t GetFormat() const { return format_; }

private:
    std::int32_t bytes_;
    std::int32_t bits_;
    std::string title_;
    std::int32_t format_;
};
