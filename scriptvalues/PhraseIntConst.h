#pragma once
// Integer values of the scripts: PhraseIntConst and the five literal kinds that build it from
// a lexeme text (ReadIntLiteral builds the one a grammar names). Consumers read every number
// through PhraseIntConst.

#include "scriptvalues/Phrase.h"

#include <cstdint>
#include <memory>

class PhraseIntConst : public Phrase {
public:
    explicit PhraseIntConst(std::int32_t value = 0) : value_(value) {}
    void SetValue(std::int32_t value) { value_ = value; }
    std::int32_t GetValue() const { return value_; }

private:
    std::int32_t value_;
};

// How a decimal literal beyond the 32-bit range is read.
enum class DecimalRange {
    Wrap,      // script languages: the value modulo 2^32 ('4294967295' is -1)
    Unsigned,  // platform data: the unsigned 32-bit value, held at 4294967295
};

// Decimal digits.
class PhraseDecInt : public PhraseIntConst {
public:
    explicit PhraseDecInt(const char* text, DecimalRange range = DecimalRange::Wrap);
};

// "0x" or "0X", then hexadecimal digits; bits beyond 32 are lost.
class PhraseHexInt : public PhraseIntConst {
public:
    explicit PhraseHexInt(const char* text);
};

// Hexadecimal digits, then h or H.
class PhraseHexEndInt : public PhraseIntConst {
public:
    explicit PhraseHexEndInt(const char* text);
};

// "0b" or "0B", then binary digits.
class PhraseBinInt : public PhraseIntConst {
public:
    explicit PhraseBinInt(const char* text);
};

// Binary digits, then b or B.
class PhraseBinEndInt : public PhraseIntConst {
public:
    explicit PhraseBinEndInt(const char* text);
};

// The literal kinds of the script languages, as their grammars' number productions tell
// them apart.
enum class IntLiteral {
    Decimal, // PhraseDecInt, wrapping
    Hex0x,   // PhraseHexInt
    Bin0b,   // PhraseBinInt
    HexH,    // PhraseHexEndInt
    BinB,    // PhraseBinEndInt
};

// The number a literal of that kind makes of its lexeme text.
std::unique_ptr<PhraseIntConst> ReadIntLiteral(IntLiteral kind, const char* text);
