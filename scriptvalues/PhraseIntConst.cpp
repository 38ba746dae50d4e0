/*
 * Builds integer constants from lexeme texts; each literal kind hands its text to one digit
 * reader, and ReadIntLiteral picks the kind.
 */
#include "scriptvalues/PhraseIntConst.h"

#include "base/HexDigit.h"
#include "scriptvalues/BinaryText.h"
#include "scriptvalues/HexText.h"

namespace {

std::int32_t ReadHexDigits(const char* p)
{
    std::uint32_t value = 0;
    // Stops at the first non-hex character, so a trailing h ends the digits.
    for (; p && IsHexDigit(*p); ++p)
        value = (value << 4) | static_cast<std::uint32_t>(HexDigitValue(*p));
    return static_cast<std::int32_t>(value);
}

std::int32_t ReadDecimal(const char* p, DecimalRange range)
{
    std::uint64_t value = 0;
    bool beyond = false;
    for (; p && *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + static_cast<unsigned>(*p - '0');
        // Masking at once keeps value below 2^32, so value * 10 + 9 never overflows 64 bits.
        if (value > 0xFFFFFFFFu) {
            beyond = true;
            value &= 0xFFFFFFFFu;
        }
    }
    if (beyond && range == DecimalRange::Unsigned)
        value = 0xFFFFFFFFu;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

const char* BehindPrefix(const char* text)
{
    if (!text)
        return nullptr;
    // Skips two characters, or as many as the text holds, so a short text is never read past its
    // terminator.
    return text[0] && text[1] ? text + 2 : text + (text[0] ? 1 : 0);
}

} // namespace

PhraseDecInt::PhraseDecInt(const char* text, DecimalRange range) : PhraseIntConst(ReadDecimal(text, range)) {}

PhraseHexInt::PhraseHexInt(const char* text) : PhraseIntConst(ReadHexDigits(BehindPrefix(text))) {}

PhraseHexEndInt::PhraseHexEndInt(const char* text) : PhraseIntConst(ReadHexDigits(text)) {}

PhraseBinInt::PhraseBinInt(const char* text) : PhraseIntConst(ParseBinary(text, false)) {}

PhraseBinEndInt::PhraseBinEndInt(const char* text) : PhraseIntConst(ParseBinary(text, true)) {}

std::unique_ptr<PhraseIntConst> ReadIntLiteral(IntLiteral kind, const char* text)
{
    switch (kind) {
    case IntLiteral::Hex0x: return std::make_unique<PhraseHexInt>(text);
    case IntLiteral::Bin0b: return std::make_unique<PhraseBinInt>(text);
    case IntLiteral::HexH: return std::make_unique<PhraseHexEndInt>(text);
    case IntLiteral::BinB: return std::make_unique<PhraseBinEndInt>(text);
    // Decimal and any other kind are read with the default Wrap range.
    default: return std::make_unique<PhraseDecInt>(text);
    }
}
