// Drop-down and text items: reading, writing back, changed state and settings lines.

#include "ItemTest.h"

#include <sstream>

#include "host/win/UserInput.h"
#include "imageeditor/ui/CComboFeature.h"
#include "imageeditor/ui/CEditTextFeature.h"
#include "imageeditor/ui/CMultiTextFeature.h"
#include "imageeditor/ui/CZulComboBox.h"
#include "imageeditor/ui/CZulEdit.h"

namespace {

// Puts a drop-down item on the view and reads its value from the fixture's image; every test calls
// Show first, since Combo and the item calls need `item` set.
class ComboItemTest : public ItemTest {
protected:
    CComboFeature& Show(const char* symbol = "$byte", const char* list = "&mode")
    {
        const Phrase_String label("Mode");
        item = std::make_unique<CComboFeature>(symbol, label, list, nullptr);
        item->CreateControl(view);
        item->ReadValue(context);
        return *item;
    }
    // Precondition: the item's control exists and is a CZulComboBox.
    CZulComboBox& Combo() { return *dynamic_cast<CZulComboBox*>(item->GetControl()); }

    std::unique_ptr<CComboFeature> item;
};

TEST_F(ComboItemTest, SelectsTheNearestValueAndWritesNothingUntouched)
{
    // $byte holds 10: no entry has it, Auto (8) is nearest.
    Show();
    EXPECT_EQ(Combo().GetCount(), 3);
    // There are three entries, and entry 2 is selected both in the box and as the item's selection
    // at read.
    EXPECT_EQ(Combo().GetCurSel(), 2);
    EXPECT_EQ(item->GetSelectionAtRead(), 2);
    EXPECT_FALSE(item->IsModified(&context));
    // An untouched item writes nothing, so byte 0 keeps 0x0A rather than the 8 of the selected
    // entry.
    item->WriteValue(context);
    EXPECT_EQ(Byte(0), 0x0A);
}

TEST_F(ComboItemTest, ThePickedEntrysValueGoesIntoTheField)
{
    Show();
    ASSERT_TRUE(UserPickItem(Combo().m_hWnd, 1));
    EXPECT_TRUE(item->IsModified(&context));
    item->WriteValue(context);
    // The picked entry 1 carries the value 1.
    EXPECT_EQ(Byte(0), 1);
    // Written once: the selection at read follows the write.
    EXPECT_EQ(item->GetSelectionAtRead(), 1);
    EXPECT_FALSE(item->IsModified(&context));
}

TEST_F(ComboItemTest, PickingTheFirstEntryAgainWritesNothingButKeepsTheMark)
{
    Show();
    ASSERT_TRUE(UserPickItem(Combo().m_hWnd, 0));
    ASSERT_TRUE(UserPickItem(Combo().m_hWnd, 2));
    // Picking 0 and then 2 returns to the selection at read, so IsModified is false. The label
    // keeps the mark that the first pick set.
    EXPECT_FALSE(item->IsModified(&context));
    item->WriteValue(context);
    EXPECT_EQ(Byte(0), 0x0A);
    EXPECT_TRUE(item->GetLabel().IsRowModified());
}

TEST_F(ComboItemTest, AnUnknownListRaisesAndAnAbsentComboIsUnchanged)
{
    // Show throws on the unknown list after `item` was already assigned, so the test can still
    // destroy its control and check how an item without a combo behaves.
    EXPECT_THROW(Show("$byte", "&none"), Except_MissingSymbol);
    item->DestroyControl();
    EXPECT_FALSE(item->IsModified(&context));
    EXPECT_NO_THROW(item->WriteValue(context));
}

TEST_F(ComboItemTest, WritesAValueLine)
{
    Show("$word");
    std::ostringstream out;
    item->WriteSettings(context, out);
    // The value line lists the field's bytes low byte first: 0x1234 gives 34 12.
    EXPECT_EQ(out.str(), "$word 34 12\n");
    EXPECT_EQ(item->GetSettingName(), "$word");
}

class TextItemTest : public ItemTest {
protected:
    // Templated on the item type, so one fixture serves both the single-line and the multi-line
    // text item through their CTextFeature base.
    template <class Item>
    CTextFeature& Show(const char* symbol = "$text")
    {
        const Phrase_String label("Name");
        item = std::make_unique<Item>(symbol, label, nullptr);
        item->CreateControl(view);
        item->ReadValue(context);
        return *item;
    }
    CZulEdit& Edit() { return *dynamic_cast<CZulEdit*>(item->GetControl()); }

    std::unique_ptr<CTextFeature> item;
};

TEST_F(TextItemTest, ShowsTheTextUpToItsFirstZeroByte)
{
    Show<CEditTextFeature>();
    // The field holds 'a','b' and zero bytes, so the edit shows only "ab".
    EXPECT_EQ(Edit().GetWindowText(), "ab");
    EXPECT_FALSE(item->IsModified(&context));
    EXPECT_EQ(item->GetHelpText(), "");
}

TEST_F(TextItemTest, AnEditedTextIsWrittenZeroPadded)
{
    Show<CEditTextFeature>();
    ASSERT_TRUE(UserTypeText(Edit().m_hWnd, "xyz", true));
    EXPECT_TRUE(item->IsModified(&context));
    item->WriteValue(context);
    // The field reads back as four bytes: the text, then zeros. The shorter "q" that follows
    // clears the rest of the field.
    EXPECT_EQ(image.GetString(BitAddress(4, 0), BitAddress(4, 0)), std::string("xyz\0", 4));
    ASSERT_TRUE(UserTypeText(Edit().m_hWnd, "q", true));
    item->WriteValue(context);
    EXPECT_EQ(image.GetString(BitAddress(4, 0), BitAddress(4, 0)), std::string("q\0\0\0", 4));
}

TEST_F(TextItemTest, ATextThatFillsTheFieldIsWrittenUnterminatedAndALongerOneRefused)
{
    Show<CEditTextFeature>();
    ASSERT_TRUE(UserTypeText(Edit().m_hWnd, "abcde", true));
    // Five characters do not fit the 4-byte field, so WriteValue throws and the field keeps its
    // earlier bytes.
    EXPECT_THROW(item->WriteValue(context), Except_Base);
    EXPECT_EQ(image.GetString(BitAddress(4, 0), BitAddress(4, 0)), std::string("ab\0\0", 4));
    ASSERT_TRUE(UserTypeText(Edit().m_hWnd, "abcd", true));
    item->WriteValue(context);
    // Exactly four characters fill the field, leaving no room for a zero byte.
    EXPECT_EQ(image.GetString(BitAddress(4, 0), BitAddress(4, 0)), "abcd");
}

TEST_F(TextItemTest, WritesAStringLineWithEscapes)
{
    image.SetString(BitAddress(4, 0), BitAddress(4, 0), "a\tb");
    Show<CEditTextFeature>();
    std::ostringstream out;
    item->WriteSettings(context, out);
    // The tab in the field appears as the escape \t in the STRING line.
    EXPECT_EQ(out.str(), "STRING $text a\\tb\n");
}

TEST_F(TextItemTest, EditTextTakesOneRow)
{
    Show<CEditTextFeature>();
    EXPECT_FALSE(Edit().GetStyle() & ES_MULTILINE);
    const RECT edit = PlaceOf(Edit());
    // One row of 20 pixels, from 35 to 55.
    EXPECT_EQ(edit.top, 35);
    EXPECT_EQ(edit.bottom, 55);
}

TEST_F(TextItemTest, MultiTextTakesTwoRows)
{
    Show<CMultiTextFeature>();
    EXPECT_TRUE(Edit().GetStyle() & ES_MULTILINE);
    RECT next;
    // NextRowRect reports where the next item would be placed.
    view.NextRowRect(next);
    // Rows at 35 and 60 are the MultiText's; the next item starts at 85.
    EXPECT_EQ(next.top, 85);
}

} // namespace
