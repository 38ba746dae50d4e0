// The value parsers and split_fields, each on its own.

#include "diagnostics/framework/OptionValues.h"
#include "diagnostics/framework/SplitFields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// One row of a parser table: the text, the expected return (1 accepted, 0 refused), the number
// expected on acceptance, and the exact standard error text, which is empty when nothing may be
// printed.
struct NumberCase {
    const char* text;
    int accepted;
    std::uint32_t value;
    const char* message;
};

// Runs one case through any parser that takes (const char*, uint32_t*) and returns int. It checks
// the return value, what went to standard error, and whether the output was left untouched.
template <typename Parse>
void check(const NumberCase& c, Parse parse)
{
    // No accepted case produces this sentinel, so the last check can tell an untouched output from
    // an overwritten one; on refusal it must still read 0xDEADBEEF.
    std::uint32_t value = 0xDEADBEEF;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(parse(c.text, &value), c.accepted) << c.text;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.message) << c.text;
    EXPECT_EQ(value, c.accepted ? c.value : 0xDEADBEEF) << c.text << ": written only on success";
}

} // namespace

TEST(OptionValues, OnOff)
{
    const NumberCase cases[] = {
        {"on", 1, 1, ""}, {"off", 1, 0, ""}, {"On", 0, 0, "Invalid ON/OFF switch specified"},
        {"", 0, 0, "Invalid ON/OFF switch specified"}, {"onn", 0, 0, "Invalid ON/OFF switch specified"},
    };
    for (const NumberCase& c : cases)
        check(c, parse_on_off);
}

TEST(OptionValues, DecimalInRange)
{
    // The bounds 5 and 100 are inclusive, since both "5" and "100" pass. "101" and "4" parse but
    // fall outside the bounds and get the range message. Text that is not a plain unsigned decimal
    // gets the invalid-value message instead; this includes a sign and 4294967296, which needs
    // more than 32 bits.
    const NumberCase cases[] = {
        {"5", 1, 5, ""},
        {"100", 1, 100, ""},
        {"101", 0, 0, "Value out of range!"},
        {"4", 0, 0, "Value out of range!"},
        {"10x", 0, 0, "Invalid value specified"},
        {"", 0, 0, "Invalid value specified"},
        {"-5", 0, 0, "Invalid value specified"},
        {"4294967296", 0, 0, "Invalid value specified"},
    };
    for (const NumberCase& c : cases)
        check(c, [](const char* t, std::uint32_t* v) { return parse_decimal_in_range(t, v, 5, 100); });
}

// With bounds 0 and 0xFFFFFFFF, the largest 32-bit value must be accepted. The captured text is
// read only to end the capture.
TEST(OptionValues, DecimalInRangeCoversTheWholeUnsignedRange)
{
    std::uint32_t value = 0;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(parse_decimal_in_range("4294967295", &value, 0, 0xFFFFFFFFu), 1);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(value, 0xFFFFFFFFu);
}

TEST(OptionValues, HexValue)
{
    // An optional 0x or 0X prefix is accepted, with digits in either letter case. A bare "0x"
    // yields zero, while nine significant digits exceed 32 bits and are refused.
    const NumberCase cases[] = {
        {"1A", 1, 0x1A, ""},
        {"0x1a", 1, 0x1A, ""},
        {"0X7ffff", 1, 0x7FFFF, ""},
        {"ffffffff", 1, 0xFFFFFFFFu, ""},
        {"0x", 1, 0, ""},
        {"100000000", 0, 0, "Invalid hex value specified"},
        {"g1", 0, 0, "Invalid hex value specified"},
        {"", 0, 0, "Invalid hex value specified"},
        {"-1", 0, 0, "Invalid hex value specified"},
    };
    for (const NumberCase& c : cases)
        check(c, parse_hex_value);
}

TEST(OptionValues, DecimalValue)
{
    const NumberCase cases[] = {
        {"3", 1, 3, ""},
        {"4294967295", 1, 0xFFFFFFFFu, ""},
        {"4294967296", 0, 0, "Invalid decimal value specified"},
        {"x3", 0, 0, "Invalid decimal value specified"},
        {"", 0, 0, "Invalid decimal value specified"},
    };
    for (const NumberCase& c : cases)
        check(c, parse_decimal_value);
}

TEST(OptionValues, ByteInRange)
{
    // These cases have bounds 1 and 127 and a uint8_t output, so they need their own loop instead
    // of check. "257" is refused rather than wrapped to 1, and an out-of-range value and malformed
    // text print the same message.
    const NumberCase cases[] = {
        {"1", 1, 1, ""},
        {"127", 1, 127, ""},
        {"0", 0, 0, "Invalid byte value specified"},
        {"128", 0, 0, "Invalid byte value specified"},
        {"257", 0, 0, "Invalid byte value specified"},
        {"1b", 0, 0, "Invalid byte value specified"},
    };
    for (const NumberCase& c : cases) {
        // Sentinel for the byte output, playing the role 0xDEADBEEF plays in check.
        std::uint8_t byte = 0xAB;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(parse_byte_in_range(c.text, &byte, 1, 127), c.accepted) << c.text;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.message) << c.text;
        EXPECT_EQ(byte, c.accepted ? c.value : 0xAB) << c.text;
    }
}

// Fields go into the buffers in order, and any buffer left without a field gets "0". Empty fields
// between delimiters are skipped, and fields beyond the number of buffers are dropped. Percent
// signs are copied as ordinary characters.
TEST(SplitFields, FieldsGoIntoTheBuffersInOrder)
{
    char a[8] = "x", b[8] = "x", c[8] = "x";
    EXPECT_EQ(split_fields("5:2", ':', {a, b}), 1);
    EXPECT_STREQ(a, "5");
    EXPECT_STREQ(b, "2");
    EXPECT_EQ(split_fields("9", ':', {a, b, c}), 1);
    EXPECT_STREQ(a, "9");
    EXPECT_STREQ(b, "0");
    EXPECT_STREQ(c, "0");
    EXPECT_EQ(split_fields("1::2:3", ':', {a, b}), 1) << "empty fields are skipped, extra ones ignored";
    EXPECT_STREQ(a, "1");
    EXPECT_STREQ(b, "2");
    EXPECT_EQ(split_fields("%s%n:%d", ':', {a, b}), 1) << "plain text";
    EXPECT_STREQ(a, "%s%n");
    EXPECT_STREQ(b, "%d");
}

// Each refusal returns 0: a null text, a text starting with the delimiter, no buffers, or "1234",
// which needs 5 bytes with its terminator and so overflows a 4-byte buffer. After these refusals a
// and b still hold "x". Three characters do fit.
TEST(SplitFields, Refusals)
{
    char a[4] = "x", b[4] = "x";
    EXPECT_EQ(split_fields(nullptr, ':', {a, b}), 0);
    EXPECT_EQ(split_fields(":5", ':', {a, b}), 0);
    EXPECT_EQ(split_fields("5:2", ':', {}), 0);
    EXPECT_EQ(split_fields("1234:2", ':', {a, b}), 0) << "a field that does not fit";
    EXPECT_STREQ(a, "x");
    EXPECT_STREQ(b, "x");
    EXPECT_EQ(split_fields("123:2", ':', {a, b}), 1);
    EXPECT_STREQ(a, "123");
}
