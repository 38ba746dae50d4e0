// Column tables and string tables: the grid filled from the field, changed cells, and what
// goes back into the image.

#include "ItemTest.h"

#include <sstream>

#include "imageeditor/ui/CStringTableFeature.h"
#include "imageeditor/ui/CTableFeature.h"
#include "imageeditor/ui/CZulGridEdit.h"
#include "imageeditor/ui/CZulGridStringEdit.h"
#include "imageeditor/ui/CExceptionStatic.h"
#include "host/win/WindowApi.h"

namespace {

using std::nullopt;

// Fields after the common ones: $t3 (3 bytes at 40: 12 34 56), $t5 (5 bytes and 2 bits at
// 43), $s4 (4 bytes at 49: 61 00 62 00), $s3 (3 bytes at 53), $abcd (4 bytes at 56: 61 62
// 63 64), $s8 (8 bytes at 60: "ab" "cd").
class TableItemTest : public ItemTest {
protected:
    TableItemTest()
    {
        std::vector<std::uint8_t> bytes(80, 0);
        const std::uint8_t t3[] = {0x12, 0x34, 0x56};
        std::memcpy(&bytes[40], t3, 3);
        // The sixth byte, 0x03, holds the 2-bit part of $t5 beyond its five whole bytes.
        const std::uint8_t t5[] = {1, 2, 3, 4, 5, 0x03};
        std::memcpy(&bytes[43], t5, 6);
        const std::uint8_t s4[] = {'a', 0, 'b', 0};
        std::memcpy(&bytes[49], s4, 4);
        std::memcpy(&bytes[56], "abcd", 4);
        std::memcpy(&bytes[60], "ab\0cd\0", 6);
        image.Assign(bytes);
        layout.GetBiosTable().SetPosition(BitAddress(40, 0));
        layout.AddBiosSymbol("$t3", 3, nullopt);
        // 42 bits are 5 bytes and 2 bits, so $t5 runs from byte 43 to bit 2 of byte 48.
        layout.AddBiosSymbol("$t5", nullopt, 42);
        // Six more bits bring the position from bit 2 of byte 48 to byte 49, where $s4 starts.
        layout.SkipPosition(nullopt, 6);
        layout.AddBiosSymbol("$s4", 4, nullopt);
        layout.AddBiosSymbol("$s3", 3, nullopt);
        layout.AddBiosSymbol("$abcd", 4, nullopt);
        layout.AddBiosSymbol("$s8", 8, nullopt);
    }

    // A column table with columns of (bytes, bits, format).
    CTableFeature& ShowTable(const char* symbol, std::vector<std::array<int, 3>> columns)
    {
        Phrase_List list;
        for (const auto& c : columns) {
            // A zero byte or bit count passes a null pointer, so that size is left out.
            const PhraseIntConst bytes(c[0]), bits(c[1]);
            list.Append(new PhraseColumn(Phrase_String("C"), c[0] ? &bytes : nullptr, c[1] ? &bits : nullptr, c[2]));
        }
        table = std::make_unique<CTableFeature>(symbol, Phrase_String("Title"), list, nullptr);
        // The table takes the columns out of the list.
        EXPECT_EQ(list.GetCount(), 0u);
        ShowAgain(*table);
        return *table;
    }
    CStringTableFeature& ShowStrings(const char* symbol, std::vector<const char*> names)
    {
        auto list = std::make_unique<Phrase_List>();
        for (const char* name : names)
            list->Append(new Phrase_String(name));
        strings = std::make_unique<CStringTableFeature>(symbol, std::move(list), nullptr);
        ShowAgain(*strings);
        return *strings;
    }
    // Shows the item as a page does when it becomes current.
    void ShowAgain(CGUIFeatures& item)
    {
        // The old control is destroyed first, so ShowAgain can be called repeatedly. As on a page,
        // an Except_Base from create or read turns into the item's error line.
        item.DestroyControl();
        view.SetPageTitle("Page");
        try {
            item.CreateControl(view);
            item.ReadValue(context);
        } catch (const Except_Base& e) {
            item.ShowError(view, e.GetSource(), e.GetDescription(), e.GetName());
        }
    }
    // Grid and StringGrid cast without a check, so they are only valid while the item shows its
    // grid rather than an error line.
    CZulGridEdit& Grid() { return *dynamic_cast<CZulGridEdit*>(table->GetControl()); }
    CZulGridStringEdit& StringGrid() { return *dynamic_cast<CZulGridStringEdit*>(strings->GetControl()); }

    std::unique_ptr<CTableFeature> table;
    std::unique_ptr<CStringTableFeature> strings;
};

// Columns repeat over the field: row 1 takes byte 40 and then 4 bits, row 2 the next byte and 4
// bits. The expected text shows format 0 as hex and 3 as binary.
TEST_F(TableItemTest, BytesAndNibblesAlternateOverTheField)
{
    ShowTable("$t3", {{1, 0, 0}, {0, 4, 3}});
    CZulGridEdit& grid = Grid();
    EXPECT_EQ(grid.GetTextMatrix(0, 0), "C");
    EXPECT_EQ(grid.GetTextMatrix(1, 0), "0x12");
    // The four bits after byte 40 are the low nibble of 0x34, which is 4.
    EXPECT_EQ(grid.GetTextMatrix(1, 1), "0b0100");
    EXPECT_EQ(grid.GetTextMatrix(2, 0), "0x63");  // 0x34 >> 4 | 0x56 << 4
    // The remaining high nibble of 0x56 is 5.
    EXPECT_EQ(grid.GetTextMatrix(2, 1), "0b0101");
    EXPECT_FALSE(table->IsModified(&context));
}

// The first 2-byte cell reads 12 34 little-endian as 0x3412. The second has only 0x56 left.
TEST_F(TableItemTest, ACellPastTheFieldShowsTheBytesLeft)
{
    ShowTable("$t3", {{2, 0, 0}});
    EXPECT_EQ(Grid().GetTextMatrix(1, 0), "0x3412");
    EXPECT_EQ(Grid().GetTextMatrix(2, 0), "0x56");
}

TEST_F(TableItemTest, TheFieldsBitPartIsNeitherShownNorWritten)
{
    ShowTable("$t5", {{1, 0, 2}});
    // Row 5 is byte 47, the fifth whole byte, shown in decimal. Row 6 would be byte 48, which
    // holds only the bit part, so it stays empty.
    EXPECT_EQ(Grid().GetTextMatrix(5, 0), "5");
    EXPECT_EQ(Grid().GetTextMatrix(6, 0), "");
    Grid().SetTextMatrix(5, 0, "0xFF");
    table->WriteValue(context);
    EXPECT_EQ(Byte(47), 0xFF);
    // Writing the cell changes byte 47 only. Byte 48 keeps its bits.
    EXPECT_EQ(Byte(48), 0x03);
}

TEST_F(TableItemTest, OnlyCellsThatDifferFromTheFieldAreWritten)
{
    ShowTable("$t3", {{1, 0, 0}});
    // Cells are compared by value, so decimal 18 matches 0x12 and counts as unchanged.
    Grid().SetTextMatrix(1, 0, "18");    // 0x12 in decimal: the same value
    Grid().SetTextMatrix(2, 0, "");      // emptied: left as it is
    EXPECT_FALSE(table->IsModified(&context));
    Grid().SetTextMatrix(3, 0, "0x99");
    EXPECT_TRUE(table->IsModified(&context));
    // IsModified only compares; the image changes only on WriteValue.
    EXPECT_EQ(Byte(42), 0x56);
    table->WriteValue(context);
    EXPECT_EQ(Byte(40), 0x12);
    EXPECT_EQ(Byte(41), 0x34);
    EXPECT_EQ(Byte(42), 0x99);
}

TEST_F(TableItemTest, CellsChangedSinceTheFirstReadShowInBlue)
{
    ShowTable("$t3", {{1, 0, 0}});
    Grid().SetTextMatrix(2, 0, "0x77");
    table->WriteValue(context);
    // A page-modified mark is expected from the re-show alone.
    const int marked = view.pagesModified;
    ShowAgain(*table);
    EXPECT_EQ(view.pagesModified, marked + 1);
    // In a COLORREF, 0xFF0000 is pure blue. Only the cell whose value differs from the first read
    // is colored.
    EXPECT_EQ(Grid().GetControl()->CellForeColorAt(2, 0), 0xFF0000u);
    EXPECT_NE(Grid().GetControl()->CellForeColorAt(1, 0), 0xFF0000u);
    EXPECT_EQ(Grid().GetTextMatrix(2, 0), "0x77");
}

TEST_F(TableItemTest, ATableWritesATableLine)
{
    ShowTable("$t3", {{1, 0, 0}});
    std::ostringstream out;
    table->WriteSettings(context, out);
    // The line holds the symbol and then each field byte as two hex digits.
    EXPECT_EQ(out.str(), "TABLE $t3 12 34 56\n");
    EXPECT_EQ(table->GetSettingName(), "$t3");
    EXPECT_EQ(table->GetHelpText(), "");
}

TEST_F(TableItemTest, AMissingTableFieldShowsAnErrorLineAgainAndAgain)
{
    // The missing symbol gives an error line on every show, and an item in error never counts as
    // modified.
    ShowTable("$none", {{1, 0, 0}});
    EXPECT_TRUE(table->IsErrorShown());
    ShowAgain(*table);
    auto* line = dynamic_cast<CExceptionStatic*>(table->GetControl());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetCaption(), "Error:  $none : Unable to find symbol.");
    EXPECT_FALSE(table->IsModified(&context));
}

TEST_F(TableItemTest, StringsShowOnePerNamedRow)
{
    ShowStrings("$s4", {"First", "Second", "Third"});
    CZulGridStringEdit& grid = StringGrid();
    EXPECT_EQ(grid.GetTextMatrix(0, 0), "String");
    EXPECT_EQ(grid.GetTextMatrix(0, 1), "Value");
    EXPECT_EQ(grid.GetTextMatrix(1, 0), "First");
    EXPECT_EQ(grid.GetTextMatrix(1, 1), "a");
    EXPECT_EQ(grid.GetTextMatrix(2, 1), "b");
    // $s4 holds only two strings, so the third named row stays empty.
    EXPECT_EQ(grid.GetTextMatrix(3, 1), "");
    EXPECT_FALSE(strings->IsModified(&context));
}

TEST_F(TableItemTest, MoreNamesThanTheFieldCanEndAreRefused)
{
    // Three names on a 3-byte field are refused, and the item shows the message as its error line.
    ShowStrings("$s3", {"A", "B", "C"});
    EXPECT_TRUE(strings->IsErrorShown());
    auto* line = dynamic_cast<CExceptionStatic*>(strings->GetControl());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetCaption(),
              "Error: Number of strings exceeds the size of the string table.  Each string must have at least one "
              "byte for a null terminator.");
}

// Shown again in the error state, both grid items put their error line, a framed edit
// window, where the grid stands: from the next row down to 5 pixels above the view's bottom.
TEST_F(TableItemTest, ShownAgainTheErrorLineTakesTheGridsPlace)
{
    // Both items start in the error state: $none has no symbol and $s3 has too many names.
    ShowTable("$none", {{1, 0, 0}});
    ShowStrings("$s3", {"A", "B", "C"});
    for (CGUIFeatures* item : {static_cast<CGUIFeatures*>(table.get()), static_cast<CGUIFeatures*>(strings.get())}) {
        ShowAgain(*item);
        ASSERT_TRUE(item->IsErrorShown());
        CWnd* line = item->GetControl();
        ASSERT_TRUE(line && line->GetSafeHwnd());
        char className[16] = {};
        // The error line is a standard edit window, so its class name is "Edit".
        GetClassName(line->GetSafeHwnd(), className, sizeof className);
        EXPECT_STREQ(className, "Edit");
        RECT rect;
        line->GetWindowRect(&rect);
        view.ScreenToClient(&rect);
        RECT client;
        view.GetClientRect(&client);
        // The line starts 15 pixels below the title area.
        EXPECT_EQ(rect.top, TestRowView::kTitleHeight + 15);
        EXPECT_EQ(rect.bottom, client.bottom - 5);
    }
}

TEST_F(TableItemTest, AStringWithoutItsZeroByteRunsToTheFieldsEnd)
{
    // With no zero byte in the field, the string takes all four bytes.
    ShowStrings("$abcd", {"A"});
    EXPECT_EQ(StringGrid().GetTextMatrix(1, 1), "abcd");
}

TEST_F(TableItemTest, ChangedStringsArePackedAndTheRestZeroFilled)
{
    // $s8 holds "ab" and "cd", each ending in a zero.
    ShowStrings("$s8", {"A", "B"});
    StringGrid().SetTextMatrix(1, 1, "x");
    EXPECT_TRUE(strings->IsModified(&context));
    strings->WriteValue(context);
    // The strings are packed one after another, each zero-ended: "x", then "cd", with the last
    // three bytes zeroed.
    EXPECT_EQ(image.GetString(BitAddress(60, 0), BitAddress(8, 0)), std::string("x\0cd\0\0\0\0", 8));
    ShowAgain(*strings);
    // Only the changed row is shown in blue; the unchanged second string is not.
    EXPECT_EQ(StringGrid().GetControl()->CellForeColorAt(1, 1), 0xFF0000u);
    EXPECT_NE(StringGrid().GetControl()->CellForeColorAt(2, 1), 0xFF0000u);
}

TEST_F(TableItemTest, StringsThatDoNotFitAreDroppedAndTheFieldKept)
{
    ShowStrings("$s8", {"A", "B"});
    // "abcdef" and its zero need 7 bytes, and "cd" needs 3 more: 10 in all, more than the field's
    // 8.
    StringGrid().SetTextMatrix(1, 1, "abcdef");
    EXPECT_FALSE(strings->IsModified(&context));
    strings->WriteValue(context);
    // The change that does not fit is dropped, and both the field and the cell keep "ab".
    EXPECT_EQ(image.GetString(BitAddress(60, 0), BitAddress(8, 0)), std::string("ab\0cd\0\0\0", 8));
    EXPECT_EQ(StringGrid().GetTextMatrix(1, 1), "ab");
}

TEST_F(TableItemTest, AStringTableWritesAStringTableLine)
{
    ShowStrings("$s4", {"A"});
    std::ostringstream out;
    strings->WriteSettings(context, out);
    // The line holds the field's raw bytes, zero terminators included.
    EXPECT_EQ(out.str(), "STRINGTABLE $s4 61 00 62 00\n");
}

} // namespace
