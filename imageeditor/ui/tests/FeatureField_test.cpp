/*
 * Tests FeatureField, which looks a symbol up in a FeatureContext's tables and reads or writes
 * that field of the image in several forms: as a number in each value style, as text, as hex bytes
 * and as settings lines. The fixture lays out a 16-byte image with ScriptLayout and points the
 * context at the layout's three tables and at the image. Symbols are laid out one after another,
 * so their sizes and the skip decide each field's position.
 */
#include "imageeditor/ui/FeatureField.h"

#include <gtest/gtest.h>

#include <vector>

#include "imageeditor/image/ScriptLayout.h"
#include "imageeditor/ui/FeatureContext.h"
#include "scriptvalues/NumberText.h"

namespace {

using std::nullopt;

// An image of 16 bytes with fields of every shape that items meet: whole bytes, bits inside
// a byte, bits across a byte border, and a text.
class FeatureFieldTest : public ::testing::Test {
protected:
    FeatureFieldTest() : layout(image)
    {
        std::vector<std::uint8_t> bytes = {0x0A, 0x34, 0x12, 0xB5, 0x5C, 0x0F, 'a', 'b',
                                           0x00, 0x00, 0x00, 0x00, 0xEF, 0xBE, 0xAD, 0xDE};
        image.Assign(bytes);
        // The second argument counts bytes and the third counts bits.
        layout.AddBiosSymbol("$byte", 1, nullopt);   // 0x0A
        layout.AddBiosSymbol("$word", 2, nullopt);   // 0x1234
        layout.AddBiosSymbol("$low", nullopt, 4);    // 0x5 of 0xB5
        layout.AddBiosSymbol("$cross", nullopt, 12); // 0xB, 0x5C -> 0x5CB
        layout.AddBiosSymbol("$rest", nullopt, 4);   // 0xF of 0x0F
        // Skips the high nibble of byte 5, so $text starts at byte 6 and $dword fills bytes 12 to
        // 15.
        layout.SkipPosition(nullopt, 4);
        layout.AddBiosSymbol("$text", 6, nullopt);   // "ab" and zeros
        layout.AddBiosSymbol("$dword", 4, nullopt);  // 0xDEADBEEF
        // The context points at this fixture's own members, so every FeatureField built in a test
        // sees their current state, including symbols added later.
        context.biosTable = &layout.GetBiosTable();
        context.listTable = &layout.GetListTable();
        context.indirectTable = &layout.GetIndirectTable();
        context.image = &image;
    }

    BinaryData image;
    ScriptLayout layout;
    FeatureContext context;
};

TEST_F(FeatureFieldTest, NumbersShowInEveryStyleAtTheFieldsWidth)
{
    struct Case {
        const char* symbol;
        int style;
        const char* text;
    };
    // The bit fields show more hex digits than their bits need ($low gives 0x0005, $cross gives
    // 0x0005CB), while the binary styles show exactly the field's bits. Dec reads $dword as
    // signed, so 0xDEADBEEF gives -559038737.
    const Case cases[] = {
        {"$byte", ValueStyle_Hex, "0x0A"},        {"$byte", ValueStyle_EHex, "0Ah"},
        {"$byte", ValueStyle_Dec, "10"},          {"$byte", ValueStyle_Bin, "0b00001010"},
        {"$byte", ValueStyle_EBin, "00001010b"},  {"$word", ValueStyle_Hex, "0x1234"},
        {"$word", ValueStyle_EHex, "1234h"},      {"$low", ValueStyle_Hex, "0x0005"},
        {"$low", ValueStyle_Bin, "0b0101"},       {"$cross", ValueStyle_Hex, "0x0005CB"},
        {"$cross", ValueStyle_EBin, "010111001011b"}, {"$dword", ValueStyle_Hex, "0xDEADBEEF"},
        {"$dword", ValueStyle_Dec, "-559038737"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FeatureField(context, c.symbol).GetNumberText(c.style), c.text)
            << c.symbol << " style " << c.style;
}

TEST_F(FeatureFieldTest, ValuesGoBackIntoTheFieldsBitsOnly)
{
    // Only the 12 bits 0x123 are stored. The high nibble of byte 3 takes 3 (0xB5 becomes 0x35),
    // byte 4 takes 0x12, and $cross reads back 0x123.
    FeatureField(context, "$cross").SetValue(0xFFFFF123);
    EXPECT_EQ(image.Bytes()[3], 0x35);  // low nibble 5 of $low kept
    EXPECT_EQ(image.Bytes()[4], 0x12);
    EXPECT_EQ(image.Bytes()[5], 0x0F);  // $rest untouched
    EXPECT_EQ(FeatureField(context, "$cross").GetValue(), 0x123u);
    FeatureField(context, "$word").SetValue(0xABCD);
    EXPECT_EQ(FeatureField(context, "$word").GetNumberText(ValueStyle_Hex), "0xABCD");
}

TEST_F(FeatureFieldTest, TextsAreZeroPaddedAndMustFitTheirField)
{
    FeatureField text(context, "$text");
    // GetText returns the whole 6-byte field, zeros included.
    EXPECT_EQ(text.GetText(), std::string("ab\0\0\0\0", 6));
    text.SetText("xyz");
    EXPECT_EQ(text.GetText(), std::string("xyz\0\0\0", 6));
    try {
        // Seven characters exceed the 6-byte field. The throw leaves the field exactly as it was.
        text.SetText("abcdefg");
        FAIL() << "a text longer than the field was taken";
    } catch (const Except_Base& e) {
        EXPECT_STREQ(e.GetDescription(), "Not a valid length");
    }
    EXPECT_EQ(text.GetText(), std::string("xyz\0\0\0", 6));
}

TEST_F(FeatureFieldTest, SettingsLinesCarryTheImagesBytes)
{
    EXPECT_EQ(FeatureField(context, "$word").ValueLine(), "$word 34 12\n");
    // $cross is 0x5CB, written low byte first as CB 05. KeywordHexLine lists every byte of the
    // field under the given keyword.
    EXPECT_EQ(FeatureField(context, "$cross").ValueLine(), "$cross CB 05\n");
    EXPECT_EQ(FeatureField(context, "$text").KeywordHexLine("TABLE"), "TABLE $text 61 62 00 00 00 00\n");
    FeatureField(context, "$text").SetText("A\tB\"");
    EXPECT_EQ(FeatureField(context, "$text").StringLine(), "STRING $text A\\tB\\\"\n");
}

TEST_F(FeatureFieldTest, UnknownSymbolsAndOversizedFieldsAreRefused)
{
    try {
        FeatureField(context, "$nothing");
        FAIL() << "a missing symbol was found";
    } catch (const Except_MissingSymbol& e) {
        EXPECT_STREQ(e.GetName(), "Missing Symbol");
        // The description starts with a space, followed by the symbol's name.
        EXPECT_STREQ(e.GetDescription(), " $nothing : Unable to find symbol.");
    }
    // Symbols are compared with their case.
    EXPECT_THROW(FeatureField(context, "$BYTE"), Except_MissingSymbol);
    // A text field of 48 bits has no number form.
    EXPECT_THROW(FeatureField(context, "$text").GetValue(), Except_InvalidSize);
    EXPECT_THROW(FeatureField(context, "$text").SetValue(1), Except_InvalidSize);
}

TEST_F(FeatureFieldTest, FieldsBeyondTheImageRaise)
{
    // Added after $dword, this field lies at byte 16, past the image's last byte 15. Building it
    // succeeds, but every read and write throws.
    layout.AddBiosSymbol("$beyond", 2, nullopt);  // at byte 16 of a 16-byte image
    FeatureField beyond(context, "$beyond");
    EXPECT_THROW(beyond.GetValue(), Except_Base);
    EXPECT_THROW(beyond.SetValue(0), Except_Base);
    EXPECT_THROW(beyond.GetHex(), Except_Base);
    EXPECT_THROW(beyond.SetText(""), Except_Base);
}

} // namespace
