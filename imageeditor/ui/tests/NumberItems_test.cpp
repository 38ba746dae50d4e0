// Number items: reading in each notation, writing back what was typed, and the rows.

#include "ItemTest.h"

#include "host/win/UserInput.h"
#include "imageeditor/ui/CEditBinEndFeature.h"
#include "imageeditor/ui/CEditBinFeature.h"
#include "imageeditor/ui/CEditDecFeature.h"
#include "imageeditor/ui/CEditHexEndFeature.h"
#include "imageeditor/ui/CEditHexFeature.h"
#include "imageeditor/ui/CZulNumEdit.h"

namespace {

// The five item kinds. The E kinds show the suffix form, as "0Ah" and "1011b" in the cases below.
enum class Notation { Hex, EHex, Dec, Bin, EBin };

std::unique_ptr<CEditNumFeature> MakeNumberItem(Notation notation, const char* symbol)
{
    // Every kind gets the label "Label", the help "Help" and the symbol that names its field in
    // the layout.
    const Phrase_String label("Label");
    const Phrase_String help("Help");
    switch (notation) {
    case Notation::Hex: return std::make_unique<CEditHexFeature>(symbol, label, &help);
    case Notation::EHex: return std::make_unique<CEditHexEndFeature>(symbol, label, &help);
    case Notation::Dec: return std::make_unique<CEditDecFeature>(symbol, label, &help);
    case Notation::Bin: return std::make_unique<CEditBinFeature>(symbol, label, &help);
    case Notation::EBin: return std::make_unique<CEditBinEndFeature>(symbol, label, &help);
    }
    // Reached only for a value outside the five enumerators.
    return nullptr;
}

class NumberItemTest : public ItemTest {
protected:
    CEditNumFeature& Show(Notation notation, const char* symbol)
    {
        // The item is kept in item so that Edit and Type can reach its control. The row is created
        // in the view before the field is read from the image through context.
        item = MakeNumberItem(notation, symbol);
        item->CreateControl(view);
        item->ReadValue(context);
        return *item;
    }
    // Expects the item's control to be a CZulNumEdit.
    CZulNumEdit& Edit() { return *dynamic_cast<CZulNumEdit*>(item->GetControl()); }
    void Type(const char* text) { ASSERT_TRUE(UserTypeText(Edit().m_hWnd, text, true)); }

    std::unique_ptr<CEditNumFeature> item;
};

TEST_F(NumberItemTest, ShowsTheFieldInItsNotationAndWidth)
{
    struct Case {
        Notation notation;
        const char* symbol;
        const char* shown;
    };
    // $word reads 34 12 as 0x1234 = 4660, $nibble is the low half 5 of B5 and $high the upper B.
    // Dec shows $dword as signed: 0xDEADBEEF - 2^32 = -559038737.
    const Case cases[] = {
        {Notation::Hex, "$byte", "0x0A"},         {Notation::EHex, "$byte", "0Ah"},
        {Notation::Dec, "$byte", "10"},           {Notation::Bin, "$byte", "0b00001010"},
        {Notation::EBin, "$byte", "00001010b"},   {Notation::Hex, "$word", "0x1234"},
        {Notation::EHex, "$word", "1234h"},       {Notation::Dec, "$word", "4660"},
        {Notation::Bin, "$nibble", "0b0101"},     {Notation::EBin, "$high", "1011b"},
        {Notation::Hex, "$dword", "0xDEADBEEF"},  {Notation::Dec, "$dword", "-559038737"},
    };
    for (const Case& c : cases) {
        Show(c.notation, c.symbol);
        EXPECT_EQ(Edit().GetWindowText(), c.shown) << c.symbol;
        // Reading alone leaves the item unmodified.
        EXPECT_FALSE(item->IsModified(&context)) << c.symbol;
        // Each case creates its own row, so the previous control is removed first.
        item->DestroyControl();
    }
}

TEST_F(NumberItemTest, LeavingWithoutAnEditWritesNothing)
{
    Show(Notation::Hex, "$byte");
    image.Bytes()[0] = 0x77;  // changed behind the item's back
    // As the item is not modified, the write leaves the 0x77 in place.
    item->WriteValue(context);
    EXPECT_EQ(Byte(0), 0x77);
}

TEST_F(NumberItemTest, TypedLiteralsOfAnyNotationGoIntoTheFieldsBits)
{
    struct Case {
        Notation notation;
        const char* symbol;
        const char* typed;
        std::size_t at;
        std::uint8_t byte;
    };
    // Any notation accepts any literal. "1FFh" keeps the byte's low 8 bits, 0xFF. In B5, $nibble
    // puts 1111 into the low half, giving BF, and $high puts 0001 into the upper half, giving 15.
    // 65535 is 0xFFFF, so byte 1 becomes FF.
    const Case cases[] = {
        {Notation::Hex, "$byte", "0x7F", 0, 0x7F},
        {Notation::Hex, "$byte", "12", 0, 12},      // a decimal literal in a HEX item
        {Notation::Dec, "$byte", "0b11", 0, 3},
        {Notation::EHex, "$byte", "1FFh", 0, 0xFF}, // the field takes the low bits
        {Notation::Bin, "$nibble", "0b1111", 3, 0xBF},
        {Notation::EBin, "$high", "0001b", 3, 0x15},
        {Notation::Dec, "$word", "65535", 1, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The image is restored on each pass because earlier cases wrote into it.
        image.Assign(std::vector<std::uint8_t>{0x0A, 0x34, 0x12, 0xB5, 'a', 'b', 0, 0, 0xEF, 0xBE, 0xAD, 0xDE,
                                               0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        Show(c.notation, c.symbol);
        Type(c.typed);
        EXPECT_TRUE(item->IsModified(&context));
        item->WriteValue(context);
        EXPECT_EQ(Byte(c.at), c.byte);
        item->DestroyControl();
    }
}

TEST_F(NumberItemTest, TextsThatAreNoNumberAreNotWritten)
{
    Show(Notation::Hex, "$byte");
    Type("zz");
    // A text that does not parse leaves the byte at 0x0A.
    item->WriteValue(context);
    EXPECT_EQ(Byte(0), 0x0A);
}

TEST_F(NumberItemTest, TheRowIsALabelAndAnEditOnTheRightHalf)
{
    Show(Notation::Hex, "$byte");
    const RECT label = PlaceOf(dynamic_cast<CLabeledFeature&>(*item).GetLabel());
    const RECT edit = PlaceOf(Edit());
    // Rows run from 5 to 395 in a view 400 wide; the first row below a title 20 high.
    EXPECT_EQ(label.top, 35);
    EXPECT_EQ(label.bottom, 55);
    EXPECT_EQ(edit.top, 35);
    EXPECT_EQ(edit.bottom, 55);
    // Border, tab stop and horizontal autoscroll must all be set on the edit.
    EXPECT_EQ(Edit().GetStyle() & (WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
    EXPECT_EQ(dynamic_cast<CLabeledFeature&>(*item).GetLabel().GetHelpText(), "Help");
    EXPECT_EQ(item->GetHelpText(), "Help");
    EXPECT_EQ(item->GetSettingName(), "$byte");
    // The edit links back to its row's label.
    EXPECT_EQ(Edit().GetLabel(), &dynamic_cast<CLabeledFeature&>(*item).GetLabel());
}

TEST_F(NumberItemTest, SettingsLinesHoldTheImagesValueNotTheEdit)
{
    Show(Notation::Dec, "$word");
    Type("1");
    std::ostringstream out;
    // The line holds the symbol and the field's bytes as stored, 34 12, even though "1" was typed.
    item->WriteSettings(context, out);
    EXPECT_EQ(out.str(), "$word 34 12\n");
}

} // namespace
