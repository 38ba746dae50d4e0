/*
 * Tests the text conversions: escape decoding and encoding, reading and writing binary and hex,
 * judging and parsing number literals, formatting values in each style, and splitting lines. Most
 * suites are parameterised, with one case per table row and a test name built from the row's
 * input. The round-trip test ties FormatValue to ParseNumber, so whatever is shown in any style
 * and width must read back unchanged.
 */
#include "scriptvalues/Conversions.h"
#include "testsupport/CaseName.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

using namespace std::string_literals;

namespace {

struct TextCase {
    const char* input;
    // A std::string rather than a pointer, so that results holding a NUL compare in full. The rows
    // build those with the s suffix, since a plain "\0" converts to an empty string.
    std::string expected;
};

class DecodeEscapesTest : public testing::TestWithParam<TextCase> {};

TEST_P(DecodeEscapesTest, Decodes)
{
    // Streaming the input names the row in the failure message, since the decoded text may hold
    // bytes that do not print.
    EXPECT_EQ(DecodeEscapes(GetParam().input), GetParam().expected) << GetParam().input;
}

// An octal escape stops after three digits: \101 is 65, 'A', and the 2 after it stays text. A hex
// escape takes every hex digit that follows and keeps the low byte, so \x414 gives 0x14. 0777 is
// 511, which is 255 modulo 256. An uppercase X, an unknown letter, or \x with no digit leaves the
// backslash and the text as written.
INSTANTIATE_TEST_SUITE_P(Cases, DecodeEscapesTest, testing::Values(
    TextCase{"plain", "plain"},
    TextCase{"a\\tb", "a\tb"},
    TextCase{"\\101B", "AB"},
    TextCase{"\\1012", "A2"},
    TextCase{"\\x41Z", "AZ"},
    TextCase{"\\x414", "\x14"},
    TextCase{"\\X41", "\\X41"},
    TextCase{"\\xfF", "\xff"},
    TextCase{"\\777", "\xff"},          // octal value taken modulo 256
    TextCase{"\\0", "\0"s},
    TextCase{"\\q", "\\q"},
    TextCase{"\\xg", "\\xg"},
    TextCase{"ab\\", "ab\0"s},          // a lone backslash at the end becomes a NUL
    TextCase{"\\\\", "\\"},
    TextCase{"\\\\n", "\\n"},
    TextCase{"\\\"\\'\\?", "\"'?"},
    TextCase{"\\a\\b\\f\\n\\r\\t\\v", "\a\b\f\n\r\t\v"}),
    [](const auto& info) { return case_name::spelled(info.param.input); });

// Encoding escapes CR, LF, the quotes, the backslash and the lettered control characters. It
// passes '?', 0x01 and 0x80 through raw, and decoding the result gives the original text back.
TEST(EncodeEscapes, WritesEscapesThatDecodeBack)
{
    const char* text = "a\r\nb\"c\\d'e?\x01\x80\a\b\t\v\f";
    std::string encoded = EncodeEscapes(text);
    EXPECT_EQ(encoded, "a\\r\\nb\\\"c\\\\d\\'e?\x01\x80\\a\\b\\t\\v\\f");
    EXPECT_EQ(DecodeEscapes(encoded.c_str()), text);
}

TEST(EncodeEscapes, NullTextsReadEmpty)
{
    // A null text gives an empty string in both directions.
    EXPECT_EQ(EncodeEscapes(nullptr), "");
    EXPECT_EQ(DecodeEscapes(nullptr), "");
}

// One binary case: the text, whether its digits end in a b suffix instead of following a 0b
// prefix, and the 32-bit result.
struct BinaryCase {
    const char* text;
    bool suffix;
    std::int32_t value;
};

class ParseBinaryTest : public testing::TestWithParam<BinaryCase> {};

TEST_P(ParseBinaryTest, Reads)
{
    EXPECT_EQ(ParseBinary(GetParam().text, GetParam().suffix), GetParam().value) << GetParam().text;
}

// In "11b01" reading ends at the b, which gives 3. Thirty-two ones fill every bit, 0xFFFFFFFF,
// which is -1 as a signed value.
INSTANTIATE_TEST_SUITE_P(Cases, ParseBinaryTest, testing::Values(
    BinaryCase{"0b101", false, 5},
    BinaryCase{"101b", true, 5},
    BinaryCase{"12b", true, 2},
    BinaryCase{"11b01", true, 3},
    BinaryCase{"0b", false, 0},
    BinaryCase{"0", false, 0},      // shorter than the prefix: nothing read past the end
    BinaryCase{"0b11111111111111111111111111111111", false, -1},
    BinaryCase{"0b100000000000000000000000000000001", false, 1}),  // bit 33 is lost
    [](const auto& info) { return case_name::spelled(info.param.text); });

// Without the flag the digits follow a 0b prefix, and with it they end in a b suffix. A negative
// value shows all 32 bits of its two's complement.
TEST(FormatBinary, WritesDigitsWithMark)
{
    EXPECT_EQ(FormatBinary(0), "0b0");
    EXPECT_EQ(FormatBinary(0, true), "0b");
    EXPECT_EQ(FormatBinary(5, true), "101b");
    EXPECT_EQ(FormatBinary(5), "0b101");
    EXPECT_EQ(FormatBinary(-1), "0b" + std::string(32, '1'));
}

// Exactly two digits are written and no terminator: out[2] keeps its 'x'.
TEST(HexText, ByteToHexWritesTwoUpperCaseDigitsOnly)
{
    char out[3] = {'x', 'x', 'x'};
    ByteToHex(out, 0xA7);
    EXPECT_EQ(out[0], 'A');
    EXPECT_EQ(out[1], '7');
    EXPECT_EQ(out[2], 'x');
    ByteToHex(out, 0x0F);
    EXPECT_EQ(std::string(out, 2), "0F");
}

// Characters outside 0-9, A-F and a-f give 0, the same as '0', so the result alone cannot tell a
// digit from a stray character.
TEST(HexText, HexDigitValueMapsStrayCharactersToZero)
{
    EXPECT_EQ(HexDigitValue('0'), 0);
    EXPECT_EQ(HexDigitValue('9'), 9);
    EXPECT_EQ(HexDigitValue('A'), 10);
    EXPECT_EQ(HexDigitValue('f'), 15);
    EXPECT_EQ(HexDigitValue('g'), 0);
    EXPECT_EQ(HexDigitValue(' '), 0);
}

// The parser skips characters that are not hex digits, reads one or two digits and returns the
// position after them. At the end of the text, or when only separators remain, it returns null and
// leaves the byte as it was. From "zzab9" it reads 0xAB and stops before the 9.
TEST(HexText, ParseHexByteReadsPairsAndSingles)
{
    const char* text = "1 23 4F";
    std::uint8_t byte = 0;
    const char* p = ParseHexByte(byte, text);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(byte, 0x01);
    p = ParseHexByte(byte, p);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(byte, 0x23);
    p = ParseHexByte(byte, p);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(byte, 0x4F);
    EXPECT_EQ(*p, '\0');
    // A marker value shows whether a failed read wrote to the byte.
    byte = 0x99;
    EXPECT_EQ(ParseHexByte(byte, p), nullptr);
    EXPECT_EQ(byte, 0x99);
    EXPECT_EQ(ParseHexByte(byte, " , ;"), nullptr);
    EXPECT_EQ(byte, 0x99);
    p = ParseHexByte(byte, "zzab9");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(byte, 0xAB);
    EXPECT_STREQ(p, "9");
}

struct LiteralCase {
    const char* text;
    bool accepted;
};

class IsNumberLiteralTest : public testing::TestWithParam<LiteralCase> {};

TEST_P(IsNumberLiteralTest, Judges)
{
    EXPECT_EQ(IsNumberLiteral(GetParam().text), GetParam().accepted) << "'" << GetParam().text << "'";
}

// Leading blanks are accepted and trailing ones are not. Signs are refused, and so is a prefix or
// suffix with no digits. A b suffix needs binary digits, so "12b" is refused. "0Bh" is refused
// here, while ParseNumber reads it as 11.
INSTANTIATE_TEST_SUITE_P(Cases, IsNumberLiteralTest, testing::Values(
    LiteralCase{"0x1F", true}, LiteralCase{"  0x1F", true}, LiteralCase{"\t0X1f", true},
    LiteralCase{"1Fh", true}, LiteralCase{"1FH", true}, LiteralCase{"0b101", true},
    LiteralCase{"101b", true}, LiteralCase{"101B", true}, LiteralCase{"10b", true},
    LiteralCase{"1234", true}, LiteralCase{"0", true},
    LiteralCase{"", false}, LiteralCase{"   ", false}, LiteralCase{"0x", false},
    LiteralCase{"0b", false}, LiteralCase{"h", false}, LiteralCase{"1b", false},
    LiteralCase{"12b", false}, LiteralCase{"1G", false}, LiteralCase{"-5", false},
    LiteralCase{"12 ", false}, LiteralCase{"0x1G", false}, LiteralCase{"0Bh", false},
    LiteralCase{"0b12", false}, LiteralCase{"1G2h", false}),
    [](const auto& info) { return case_name::spelled(info.param.text); });

struct NumberCase {
    const char* text;
    bool ok;
    std::int32_t value;
};

class ParseNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ParseNumberTest, Reads)
{
    // A refused text must leave this marker in place, and an accepted one must overwrite it.
    std::int32_t value = 0x5A5A;
    // ParseNumber reports 1 for an accepted text and 0 for a refused one.
    EXPECT_EQ(ParseNumber(GetParam().text, value), GetParam().ok ? 1 : 0) << GetParam().text;
    EXPECT_EQ(value, GetParam().ok ? GetParam().value : 0x5A5A) << GetParam().text;
}

// ParseNumber takes a sign and trailing blanks, and it wraps values to 32 bits instead of refusing
// them. 0x123456789 keeps its low 32 bits, 0x23456789. 4294967296 is 2^32 and reads as 0, and
// 2147483648 is 2^31 and reads as INT32_MIN. A bare 0b reads as 0, while a bare 0x is refused.
INSTANTIATE_TEST_SUITE_P(Cases, ParseNumberTest, testing::Values(
    NumberCase{"0x1F", true, 31}, NumberCase{"1fh", true, 31}, NumberCase{" 0x10", true, 16},
    NumberCase{"0Bh", true, 11}, NumberCase{"0b101", true, 5}, NumberCase{"101B", true, 5},
    NumberCase{"0b", true, 0}, NumberCase{"42", true, 42}, NumberCase{"-42", true, -42},
    NumberCase{"+7", true, 7}, NumberCase{"12 ", true, 12},
    NumberCase{"0xFFFFFFFF", true, -1}, NumberCase{"0x123456789", true, 0x23456789},
    NumberCase{"4294967295", true, -1}, NumberCase{"4294967296", true, 0},
    NumberCase{"2147483648", true, INT32_MIN},
    NumberCase{"0x", false, 0}, NumberCase{"abc", false, 0}, NumberCase{"", false, 0},
    NumberCase{"-", false, 0}, NumberCase{"h", false, 0}, NumberCase{"xh", false, 0}),
    [](const auto& info) { return case_name::spelled(info.param.text); });

// One formatting case: the value, the field width as whole bytes plus leftover bits, the style and
// the expected text.
struct FormatCase {
    std::int32_t value;
    int bytes;
    int bits;
    int style;
    const char* expected;
};

// The style number indexes this table directly, so the names follow the styles' order from Hex to
// EBin.
std::string format_name(const FormatCase& c)
{
    const char* const styles[] = {"Hex", "EHex", "Dec", "Bin", "EBin"};
    return std::string(styles[c.style]) + "_" + case_name::spelled(std::to_string(c.value)) + "_In" +
           std::to_string(c.bytes) + "Bytes" + std::to_string(c.bits) + "Bits";
}

class FormatValueTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatValueTest, Shows)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatValue(c.value, c.bytes, c.bits, c.style), c.expected);
}

// Width pads but never truncates: 0x1234 in one byte keeps all its digits, and -1 in two bytes
// shows all 32 bits. Decimal ignores the width. EBin pads to the width, so 5 in one byte is
// 00000101b, and zero in a one-bit EBin field shows as 0b.
INSTANTIATE_TEST_SUITE_P(Cases, FormatValueTest, testing::Values(
    FormatCase{11, 1, 0, ValueStyle_EHex, "0Bh"},
    FormatCase{5, 0, 3, ValueStyle_Bin, "0b101"},
    FormatCase{5, 1, 0, ValueStyle_EBin, "00000101b"},
    FormatCase{5, 0, 4, ValueStyle_Hex, "0x0005"},
    FormatCase{15, 0, 4, ValueStyle_Hex, "0x000F"},
    FormatCase{-1, 4, 0, ValueStyle_Dec, "-1"},
    FormatCase{255, 1, 0, ValueStyle_Hex, "0xFF"},
    FormatCase{0x1234, 1, 0, ValueStyle_Hex, "0x1234"},     // never cuts
    FormatCase{-1, 2, 0, ValueStyle_Hex, "0xFFFFFFFF"},
    FormatCase{0, 0, 0, ValueStyle_Hex, "0x0"},
    FormatCase{0, 0, 1, ValueStyle_EBin, "0b"},
    FormatCase{300, 1, 0, ValueStyle_Dec, "300"}),
    [](const auto& info) { return format_name(info.param); });

// Every value of a field, shown in any style, reads back as the same value.
TEST(FormatValue, RoundTripsThroughParseNumberForEveryStyleAndWidth)
{
    // Each width is split the way FormatValue takes it, into whole bytes and leftover bits: width
    // 13 gives 1 byte and 5 bits.
    for (int width = 1; width <= 32; ++width) {
        const int bytes = width / 8;
        const int bits = width % 8;
        // Width 32 is handled apart because shifting 1u by 32 is undefined. Width 13 gives 0x1FFF.
        const std::uint32_t mask = width == 32 ? 0xFFFFFFFFu : (1u << width) - 1;
        // Zero, one, the largest value, the largest with the top bit clear, and two alternating
        // bit patterns cut to the width.
        const std::uint32_t values[] = {0, 1, mask, mask >> 1, 0xA5A5A5A5u & mask, 0x5A5A5A5Au & mask};
        for (std::uint32_t raw : values) {
            const auto value = static_cast<std::int32_t>(raw);
            for (int style = ValueStyle_Hex; style <= ValueStyle_EBin; ++style) {
                std::string shown = FormatValue(value, bytes, bits, style);
                // Starting from the complement of the expected value, a ParseNumber that writes
                // nothing cannot pass.
                std::int32_t read = ~value;
                ASSERT_EQ(ParseNumber(shown, read), 1) << shown;
                EXPECT_EQ(read, value) << "width " << width << " style " << style << " shown " << shown;
            }
        }
    }
}

// A lone CR ends a line as an LF does. After the final LF the next call finds only the end of the
// stream, returns an empty line and leaves eof set.
TEST(ReadLine, SplitsOnCrLfAndCrLfPairs)
{
    std::istringstream in("ab\rcd\n");
    EXPECT_EQ(ReadLine(in), "ab");
    EXPECT_EQ(ReadLine(in), "cd");
    EXPECT_EQ(ReadLine(in), "");
    EXPECT_TRUE(in.eof());
}

TEST(ReadLine, CrLfEndsOneLine)
{
    std::istringstream windows("STRING x\r\n\r\nlast");
    std::istringstream unix("STRING x\n\nlast");
    // Both streams must give the same lines, since a CR LF pair counts as one line end and not as
    // an end followed by an empty line.
    for (std::istringstream* in : {&windows, &unix}) {
        EXPECT_EQ(ReadLine(*in), "STRING x");
        EXPECT_EQ(ReadLine(*in), "");
        EXPECT_EQ(ReadLine(*in), "last");
        EXPECT_EQ(ReadLine(*in), "");
    }
}

TEST(ReadLine, LfCrIsTwoLineEnds)
{
    // Only a CR followed by an LF forms a pair, so an LF then a CR ends two lines, the second of
    // them empty.
    std::istringstream in("a\n\rb");
    EXPECT_EQ(ReadLine(in), "a");
    EXPECT_EQ(ReadLine(in), "");
    EXPECT_EQ(ReadLine(in), "b");
}

} // namespace
