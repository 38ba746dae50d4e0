// A script's page built by the grammar through the item constructors, shown, edited and
// written back: the items meet the parser, the image and the rows end to end.

#include "ItemTest.h"

#include <sstream>

#include "host/win/UserInput.h"
#include "imageeditor/script/ZulYacc.h"
#include "imageeditor/ui/CPage.h"
#include "imageeditor/ui/CZulGridEdit.h"
#include "imageeditor/ui/PageItemFactory.h"

namespace {

// The document's part of a parse, over the fixture's layout: fields and lists go into the
// layout, the pages into a list of its own.
class LayoutDocument : public ZulScriptBuilder {
public:
    LayoutDocument(ScriptLayout& layout, BinaryData& image) : layout_(layout), image_(image) {}

    std::vector<std::unique_ptr<CPage>> pages;

    ScriptItemFactory& GetItemFactory() override { return factory_; }
    // Only pages are kept, each taken out of the list; any other phrase is deleted when its
    // unique_ptr goes out of scope. Clear then drops the slots already emptied by Release.
    void AddPages(Phrase_List& list) override
    {
        for (std::size_t i = 0; i < list.GetCount(); ++i) {
            std::unique_ptr<Phrase> element(list.Release(i));
            if (auto* page = dynamic_cast<CPage*>(element.get())) {
                // The unique_ptr gives up the page before the vector takes it, so the page has
                // exactly one owner.
                element.release();
                pages.emplace_back(page);
            }
        }
        list.Clear();
    }
    // The end of file is the last byte's index, 15 for the fixture's 16-byte image.
    std::int32_t GetEofValue() override { return std::int32_t(image_.GetSize() - 1); }
    // Version and checksum statements are accepted and ignored.
    void SetVersion(const PhraseIntConst*, const Phrase_String*) override {}
    void SetChecksumRange(std::uint32_t, std::uint32_t, std::uint32_t, ImageChecksum::EofFlags) override {}
    void AddBiosSymbol(const std::string& name, std::optional<std::int32_t> bytes,
                       std::optional<std::int32_t> bits) override
    {
        layout_.AddBiosSymbol(name, bytes, bits);
    }
    void AddIndirectSymbol(const std::string& name, const std::string& pointerSymbol, const std::string& sizeSymbol,
                           std::optional<std::int32_t> size, std::optional<std::int32_t> offsetBytes,
                           std::optional<std::int32_t> offsetBits) override
    {
        layout_.AddIndirectSymbol(name, pointerSymbol, sizeSymbol, size, offsetBytes, offsetBits);
    }
    void AddList(const std::string& name, std::unique_ptr<Phrase_List> selections) override
    {
        layout_.AddList(name, std::move(selections));
    }
    void SkipPosition(std::optional<std::int32_t> bytes, std::optional<std::int32_t> bits) override
    {
        layout_.SkipPosition(bytes, bits);
    }
    void AlignPosition() override { layout_.AlignPosition(); }
    void FindPosition(std::string_view text) override { layout_.FindPosition(text); }
    void SetPointerBase(std::optional<std::string_view> text,
                        std::optional<std::span<const std::int32_t>> numbers) override
    {
        layout_.SetPointerBase(text, numbers);
    }
    std::uint32_t GetSymbolAddress(std::string_view name) override { return layout_.GetSymbolAddress(name); }
    std::uint32_t EvaluateSymbol(std::string_view name) override { return layout_.EvaluateSymbol(name); }

private:
    ScriptLayout& layout_;
    BinaryData& image_;
    PageItemFactory factory_;
};

class ScriptedPageTest : public ItemTest {
protected:
    // scripted is declared before document, so it exists before document keeps a reference to it.
    ScriptedPageTest() : scripted(image), document(scripted, image)
    {
        std::vector<std::uint8_t> bytes(16, 0);
        // In script order the fields take byte 0 for $mode (0x03), bytes 1 to 4 for $name ("hi"
        // and two zeros), bytes 5 to 7 for $cells (11 22 33) and bytes 8 to 11 for $strings ("x"
        // and "y", each zero-ended).
        const std::uint8_t start[] = {0x03, 'h', 'i', 0, 0, 0x11, 0x22, 0x33, 'x', 0, 'y', 0};
        std::memcpy(bytes.data(), start, sizeof start);
        image.Assign(bytes);
    }

    void Parse(const std::string& script) { ZulYacc(document).ParseText(script); }
    void Show(CPage& page)
    {
        page.CreateControls(view, scripted.GetBiosTable(), scripted.GetListTable(), scripted.GetIndirectTable(),
                            &settingsFailed);
    }

    ScriptLayout scripted;
    LayoutDocument document;
    bool settingsFailed = false;
};

TEST_F(ScriptedPageTest, APageOfEveryKindOfItemShowsAndWritesBack)
{
    Parse("StructDef\n"
          "$mode 1 byte\n$name 4 bytes\n$cells 3 bytes\n$strings 4 bytes\n"
          "EndStruct\n"
          "List &modes Selection 1, \"One\" Selection 3, \"Three\" EndList\n"
          "BeginInfoBlock Image 0 Thru EOF At 15 EndInfoBlock\n"
          "Page \"Main\"\n"
          "  Title \"Settings\"\n"
          "  Combo $mode, \"Mode\", &modes, Help \"The mode\"\n"
          "  EditNum $mode, \"Raw\", HEX\n"
          "  EditText $name, \"Name\"\n"
          "  EditNum $missing, \"Gone\", DEC\n"
          "  StringTable $strings, String \"First\" String \"Second\"\n"
          "  Link \"Details\", \"Main\\\\Sub\"\n"
          "  Table $cells \"Cells\", Column \"Value\", 1 byte, HEX\n"
          "  Page \"Sub\" Title \"Below\" EndPage\n"
          "EndPage\n");
    ASSERT_EQ(document.pages.size(), 1u);
    CPage& page = *document.pages[0];
    // Eight items, from Title to Table. The nested Page becomes a sub-page, not an item.
    ASSERT_EQ(page.GetItems().size(), 8u);
    ASSERT_EQ(page.GetSubPages().size(), 1u);
    Show(page);
    EXPECT_TRUE(settingsFailed);  // $missing
    EXPECT_EQ(view.pageErrors, 1);
    const auto& items = page.GetItems();
    // Items 2 and 3 are the hex EditNum on $mode and the EditText on $name.
    EXPECT_EQ(items[2]->GetControl()->GetWindowText(), "0x03");
    EXPECT_EQ(items[3]->GetControl()->GetWindowText(), "hi");
    auto* grid = dynamic_cast<CZulGridEdit*>(items[7]->GetControl());
    ASSERT_NE(grid, nullptr);
    // Row 3 is the third byte of $cells, byte 7 of the image.
    EXPECT_EQ(grid->GetTextMatrix(3, 0), "0x33");

    // The text edit and the first table cell are changed through their controls, and the page must
    // report itself as modified.
    ASSERT_TRUE(UserTypeText(items[3]->GetControl()->m_hWnd, "ok", true));
    grid->SetTextMatrix(1, 0, "0x44");
    EXPECT_TRUE(page.IsModified(scripted.GetBiosTable(), scripted.GetListTable(), scripted.GetIndirectTable()));
    page.Close(scripted.GetBiosTable(), scripted.GetListTable(), scripted.GetIndirectTable());
    // The new name is written zero-padded to the field's full four bytes.
    EXPECT_EQ(image.GetString(BitAddress(1, 0), BitAddress(4, 0)), std::string("ok\0\0", 4));
    // Table row 1 is the first byte of $cells, byte 5 of the image.
    EXPECT_EQ(Byte(5), 0x44);

    std::ostringstream out;
    // All settings are written, with no chosen list and no status callback.
    page.WriteSettings(true, scripted.GetBiosTable(), scripted.GetIndirectTable(), out, nullptr, nullptr);
    // The Combo and the EditNum on $mode each write a "$mode 03" line. Title, Link and the item on
    // $missing write none. The sub-page holds only a title, so its block has no lines.
    EXPECT_EQ(out.str(), "\nPAGE Main\n$mode 03\n$mode 03\nSTRING $name ok\nSTRINGTABLE $strings 78 00 79 00\n"
                         "TABLE $cells 44 22 33\n\nPAGE Sub\n");
}

} // namespace
