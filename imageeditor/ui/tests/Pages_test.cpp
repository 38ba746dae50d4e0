// Pages: construction from the grammar's lists and the walks over their items.

#include "ItemTest.h"

#include <sstream>

#include "imageeditor/ui/CComboFeature.h"
#include "imageeditor/ui/CEditHexFeature.h"
#include "imageeditor/ui/CExceptionStatic.h"
#include "imageeditor/ui/CPage.h"
#include "imageeditor/ui/CTableFeature.h"
#include "imageeditor/ui/CZulComboBox.h"
#include "imageeditor/ui/CZulGridEdit.h"

namespace {

// An item that records each operation in a shared log and raises where a test asks it to.
class RecordingItem : public CGUIFeatures {
public:
    // The failure kinds are bit flags, so a test can combine several. Other changes the exception
    // that any failing step raises from Except_Base to std::runtime_error.
    enum Fail { None = 0, Create = 1, Read = 2, Write = 4, Settings = 8, Modified = 16, Other = 32 };

    // log is held by reference and lives in the fixture, so it outlives the items the page deletes
    // and still records their destruction.
    RecordingItem(std::string name, std::vector<std::string>& log, int fail = None, bool modified = false,
                  std::string setting = {})
        : name_(std::move(name)), log_(log), fail_(fail), modified_(modified), setting_(std::move(setting))
    {
    }

    void CreateControl(CZulRowView&) override { Step("create", Create); }
    void DestroyControl() override { log_.push_back(name_ + ".destroy"); }
    void ReadValue(const FeatureContext& context) override
    {
        // The read walk must hand items the list table, while the settings walk below must give
        // the image and no list table.
        EXPECT_NE(context.listTable, nullptr);
        Step("read", Read);
    }
    void WriteValue(const FeatureContext&) override { Step("write", Write); }
    void WriteSettings(const FeatureContext& context, std::ostream& out) override
    {
        EXPECT_EQ(context.listTable, nullptr);
        EXPECT_NE(context.image, nullptr);
        Step("settings", Settings);
        out << name_ << "\n";
    }
    void ShowError(CZulRowView&, const char* source, const char* description, const char* name) override
    {
        // Source, description and name are logged in that order, so a test sees each part of the
        // Except_Base the page passed on.
        log_.push_back(name_ + ".error " + source + "|" + description + "|" + name);
    }
    std::string GetSettingName() const override { return setting_; }
    bool IsModified(const FeatureContext*) override
    {
        Step("modified", Modified);
        return modified_;
    }
    // Logging on deletion lets tests check the order in which a page deletes what it owns.
    ~RecordingItem() override { log_.push_back(name_ + ".deleted"); }

private:
    // The step is logged before it can raise, so a failed step still shows in the log. For item
    // "a" failing at Create, the log gets "a.create" and then, from the page, "a.error Source|a
    // failed;|Kind".
    void Step(const char* what, int failure)
    {
        log_.push_back(name_ + "." + what);
        if (fail_ & failure) {
            if (fail_ & Other)
                throw std::runtime_error("other");
            throw Except_Base("Kind", "Source", "%s failed;", name_.c_str());
        }
    }

    std::string name_;
    std::vector<std::string>& log_;
    int fail_;
    bool modified_;
    std::string setting_;
};

class PageTest : public ItemTest {
protected:
    // A page of the given items, as the grammar builds it.
    std::unique_ptr<CPage> MakePage(const char* name, std::vector<CGUIFeatures*> items,
                                    std::vector<CPage*> subPages = {}, CGUIFeatures* table = nullptr)
    {
        // The lists are built the way the grammar builds them. The table list is always made but
        // is passed only when there is a table. The page must empty the item and sub-page lists,
        // which the checks below confirm.
        Phrase_List itemList;
        for (CGUIFeatures* item : items)
            itemList.Append(item);
        Phrase_List tableList(table);
        Phrase_List pageList;
        for (CPage* page : subPages)
            pageList.Append(page);
        auto page = std::make_unique<CPage>(Phrase_String(name), &itemList, table ? &tableList : nullptr,
                                            subPages.empty() ? nullptr : &pageList);
        EXPECT_EQ(itemList.GetCount(), 0u);
        EXPECT_EQ(pageList.GetCount(), 0u);
        return page;
    }
    RecordingItem* Item(const char* name, int fail = RecordingItem::None, bool modified = false,
                        const char* setting = "")
    {
        return new RecordingItem(name, log, fail, modified, setting);
    }
    // The page sets settingsFailed through this pointer when any item shows an error.
    void CreateControls(CPage& page) { page.CreateControls(view, Bios(), Lists(), Indirect(), &settingsFailed); }
    BiosEntryTable& Bios() { return layout.GetBiosTable(); }
    ListEntryTable& Lists() { return layout.GetListTable(); }
    IndirectEntryTable& Indirect() { return layout.GetIndirectTable(); }
    std::string Settings(CPage& page, bool all, const std::vector<std::string>* chosen = nullptr)
    {
        std::ostringstream out;
        // The callback receives one status text for each page written; the fixture keeps them in
        // order in status.
        page.WriteSettings(all, Bios(), Indirect(), out, chosen, [this](const std::string& text) { status.push_back(text); });
        return out.str();
    }

    std::vector<std::string> log;
    std::vector<std::string> status;
    bool settingsFailed = false;
};

using Log = std::vector<std::string>;

TEST_F(PageTest, TheTableComesAfterTheItemsAndSubPagesAfterBoth)
{
    auto sub = MakePage("Sub", {Item("s")});
    auto page = MakePage("Main", {Item("a"), Item("b")}, {sub.release()}, Item("table"));
    ASSERT_EQ(page->GetItems().size(), 3u);
    ASSERT_EQ(page->GetSubPages().size(), 1u);
    EXPECT_EQ(page->GetSubPages()[0]->GetName(), "Sub");
    CreateControls(*page);
    // Each item is created and then read before the next one starts, and the table item follows
    // the ordinary items.
    EXPECT_EQ(log, (Log{"a.create", "a.read", "b.create", "b.read", "table.create", "table.read"}));
    // The page sets the view's title to its own name when it creates its controls.
    EXPECT_EQ(view.titles.back(), "Main");
    log.clear();
    page.reset();
    // Sub-pages go first, then the items.
    EXPECT_EQ(log, (Log{"s.deleted", "a.deleted", "b.deleted", "table.deleted"}));
}

TEST_F(PageTest, AnItemThatFailsShowsItsErrorAndTheWalkGoesOn)
{
    auto page = MakePage("P", {Item("a", RecordingItem::Create), Item("b", RecordingItem::Read), Item("c")});
    CreateControls(*page);
    // a fails on creation and is never read, while b fails only on reading. Both become error rows
    // and c is still handled.
    EXPECT_EQ(log, (Log{"a.create", "a.error Source|a failed;|Kind", "b.create", "b.read",
                        "b.error Source|b failed;|Kind", "c.create", "c.read"}));
    EXPECT_TRUE(settingsFailed);
}

TEST_F(PageTest, ACleanPageLeavesTheSettingsFlagAlone)
{
    auto page = MakePage("P", {Item("a")});
    CreateControls(*page);
    EXPECT_FALSE(settingsFailed);
}

// An exception that is not an Except_Base leaves CreateControls at once, so b is never created and
// a never gets an error row.
TEST_F(PageTest, ErrorsOfAnotherKindEndTheWalk)
{
    auto page = MakePage("P", {Item("a", RecordingItem::Read | RecordingItem::Other), Item("b")});
    EXPECT_THROW(CreateControls(*page), std::runtime_error);
    EXPECT_EQ(log, (Log{"a.create", "a.read"}));
}

TEST_F(PageTest, WritingAndAskingPassOverItemsThatRaise)
{
    auto page = MakePage("P", {Item("a", RecordingItem::Write | RecordingItem::Modified, true),
                               Item("b", RecordingItem::Write | RecordingItem::Other), Item("c")});
    // Both exception kinds are passed over here, unlike in CreateControls, and the write still
    // reports success.
    EXPECT_TRUE(page->WriteValues(Bios(), Lists(), Indirect()));
    EXPECT_EQ(log, (Log{"a.write", "b.write", "c.write"}));
    log.clear();
    // a raises: it counts as unchanged although it would answer true.
    EXPECT_FALSE(page->IsModified(Bios(), Lists(), Indirect()));
    EXPECT_EQ(log, (Log{"a.modified", "b.modified", "c.modified"}));
}

TEST_F(PageTest, AnyModifiedItemMakesThePageModified)
{
    auto page = MakePage("P", {Item("a"), Item("b", RecordingItem::None, true), Item("c")});
    // b answers true but c is still asked: all three questions are logged.
    EXPECT_TRUE(page->IsModified(Bios(), Lists(), Indirect()));
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(PageTest, CloseWritesThenDestroysTheShownPageOnly)
{
    auto sub = MakePage("Sub", {Item("s")});
    auto page = MakePage("P", {Item("a"), Item("b")}, {sub.release()});
    // Close writes every item of this page before it destroys any. The sub-page's item s is
    // neither written nor destroyed.
    EXPECT_TRUE(page->Close(Bios(), Lists(), Indirect()));
    EXPECT_EQ(log, (Log{"a.write", "b.write", "a.destroy", "b.destroy"}));
}

TEST_F(PageTest, SettingsBlocksFollowThePagesInPreOrder)
{
    auto deep = MakePage("Deep", {Item("d")});
    auto sub1 = MakePage("Sub one", {Item("s1")}, {deep.release()});
    auto sub2 = MakePage("Sub2", {Item("s2")});
    auto page = MakePage("Main Page", {Item("a"), Item("b")}, {sub1.release(), sub2.release()});
    // Each page's block is an empty line, "PAGE" and its name, then its items' lines. Pages come
    // in pre-order: Main, Sub one, Deep, Sub2. With no failures, each of the four pages reports an
    // empty status.
    EXPECT_EQ(Settings(*page, true), "\nPAGE Main Page\na\nb\n\nPAGE Sub one\ns1\n\nPAGE Deep\nd\n\nPAGE Sub2\ns2\n");
    EXPECT_EQ(status, (Log{"", "", "", ""}));
}

TEST_F(PageTest, FailedSettingsLinesAreLeftOutAndReportedTogether)
{
    auto sub = MakePage("Sub", {Item("c")});
    auto page = MakePage("P", {Item("a", RecordingItem::Settings), Item("x"), Item("b", RecordingItem::Settings)},
                         {sub.release()});
    // The lines of a and b are left out and x stays. Their descriptions are joined in item order
    // into the one status for P.
    EXPECT_EQ(Settings(*page, true), "\nPAGE P\nx\n\nPAGE Sub\nc\n");
    // The later page without errors clears what the first one reported.
    EXPECT_EQ(status, (Log{"a failed;b failed;", ""}));
}

TEST_F(PageTest, SelectedSettingsAreMatchedExactlyByName)
{
    auto page = MakePage("P", {Item("a", 0, false, "$Alpha"), Item("b", 0, false, "$beta"), Item("t"),
                               Item("c", 0, false, "$gamma")});
    const std::vector<std::string> chosen = {"$alpha", "$beta", "$gamma"};
    // With all false, only items whose setting name is in the chosen list are written. "$Alpha"
    // misses "$alpha" because the match is case-sensitive, and t has an empty setting name.
    EXPECT_EQ(Settings(*page, false, &chosen), "\nPAGE P\nb\nc\n");
}

TEST_F(PageTest, AnItemWithAMissingSymbolIsShownAsAnErrorRow)
{
    const Phrase_String label("X");
    // The unknown symbol becomes an error row and marks the page in error exactly once. The item
    // on $byte still shows its value from the fixture's image.
    auto page = MakePage("P", {new CEditHexFeature("$missing", label, nullptr),
                               new CEditHexFeature("$byte", label, nullptr)});
    CreateControls(*page);
    EXPECT_TRUE(settingsFailed);
    EXPECT_EQ(view.pageErrors, 1);
    EXPECT_NE(dynamic_cast<CExceptionStatic*>(page->GetItems()[0]->GetControl()), nullptr);
    EXPECT_EQ(page->GetItems()[1]->GetControl()->GetWindowText(), "0x0A");
    // The controls are taken down before the page and its items are deleted.
    page->DestroyControls();
}

// A field whose size is read from another field: $len (1 byte at 16) holds the size and $at
// (1 byte at 17) the place of $field, whose bytes at 20 are 11 22 33 44. A length of 4 shows
// it; 0x40 is more than the image has, so no item on $field can show its value.
class ErrorStatePageTest : public PageTest {
protected:
    // Readable matches the four field bytes, while TooLong runs past the end of the image.
    static constexpr std::uint32_t Readable = 4;
    static constexpr std::uint32_t TooLong = 0x40;

    ErrorStatePageTest()
    {
        // Fields are laid out from byte 16, so $len takes byte 16 and $at byte 17.
        layout.GetBiosTable().SetPosition(BitAddress(16, 0));
        layout.AddBiosSymbol("$len", 1, std::nullopt);
        layout.AddBiosSymbol("$at", 1, std::nullopt);
        // $field has no fixed place or size: its place is read from $at and its size from $len.
        layout.AddIndirectSymbol("$field", "$at", "$len", std::nullopt, std::nullopt, std::nullopt);
        // $at holds 20, where the four field bytes go.
        image.Bytes()[17] = 20;
        const std::uint8_t field[] = {0x11, 0x22, 0x33, 0x44};
        std::memcpy(&image.Bytes()[20], field, sizeof field);
    }

    // Only the size byte changes between cases, which flips $field between readable and
    // unreadable.
    void SetLength(std::uint32_t length) { image.Bytes()[16] = std::uint8_t(length); }

    // A page with a number, a combo and a table on $field, and a sub-page with a number on it.
    std::unique_ptr<CPage> MakeFieldPage()
    {
        Phrase_List columns;
        const PhraseIntConst oneByte(1);
        columns.Append(new PhraseColumn(Phrase_String("C"), &oneByte, nullptr, 0));
        // One 1-byte column over $field: with a length of 4, rows 1 to 4 show 0x11 to 0x44.
        auto* table = new CTableFeature("$field", Phrase_String("T"), columns, nullptr);
        auto sub = MakePage("Sub", {new CEditHexFeature("$field", label, &help)});
        return MakePage("Main", {new CEditHexFeature("$field", label, &help),
                                 new CComboFeature("$field", label, "&mode", &help)},
                        {sub.release()}, table);
    }
    // Shows the page and then its sub-page, as the walk after an Apply does; the flag starts
    // clear, as the settings reader leaves it.
    void ShowBoth(CPage& page)
    {
        settingsFailed = false;
        CreateControls(page);
        // Close writes the values back before the sub-page is shown, as happens when going from
        // one page to the next.
        page.Close(Bios(), Lists(), Indirect());
        CPage& sub = *page.GetSubPages()[0];
        CreateControls(sub);
        sub.Close(Bios(), Lists(), Indirect());
    }
    // Every item of the page and of its sub-page shows its value (or its error line), shown
    // once more to look at their windows.
    void ExpectItemsShown(CPage& page, bool errors)
    {
        // Both pages are shown again so their controls exist while they are checked, and destroyed
        // afterwards.
        for (CPage* shown : {&page, page.GetSubPages()[0].get()}) {
            SCOPED_TRACE(shown->GetName());
            CreateControls(*shown);
            for (const auto& item : shown->GetItems()) {
                EXPECT_EQ(item->IsErrorShown(), errors);
                const bool errorLine = dynamic_cast<CExceptionStatic*>(item->GetControl()) != nullptr;
                EXPECT_EQ(errorLine, errors);
                ASSERT_NE(item->GetControl(), nullptr);
                EXPECT_TRUE(item->GetControl()->GetSafeHwnd());
                // Tables have an empty help text, and items without a setting name are skipped, so
                // only the edit and the combo are checked for the field's help.
                if (!errors && !item->GetSettingName().empty() && dynamic_cast<CTableFeature*>(item.get()) == nullptr) {
                    EXPECT_EQ(item->GetHelpText(), "The field's help");
                }
            }
            if (!errors) {
                const auto& items = shown->GetItems();
                // The first item on each page is the hex edit. The bytes 11 22 33 44, read
                // little-endian, give 0x44332211.
                EXPECT_EQ(items[0]->GetControl()->GetWindowText(), "0x44332211");
                if (shown == &page) {
                    auto* combo = dynamic_cast<CZulComboBox*>(items[1]->GetControl());
                    ASSERT_NE(combo, nullptr);
                    EXPECT_EQ(combo->GetCurSel(), 2); // "Auto", the value nearest to the field's
                    auto* grid = dynamic_cast<CZulGridEdit*>(items[2]->GetControl());
                    ASSERT_NE(grid, nullptr);
                    // Row 0 is the header, so rows 1 and 4 hold the first and last field bytes.
                    EXPECT_EQ(grid->GetTextMatrix(1, 0), "0x11");
                    EXPECT_EQ(grid->GetTextMatrix(4, 0), "0x44");
                }
            }
            shown->DestroyControls();
        }
    }

    const Phrase_String label{"Field"};
    const Phrase_String help{"The field's help"};
};

TEST_F(ErrorStatePageTest, ItemsThatLeaveTheErrorStateAreTriedAfreshWhenTheirPageIsShown)
{
    struct Case {
        const char* what;
        std::uint32_t before, after;
    };
    const Case cases[] = {
        {"the cause mended", TooLong, Readable},
        {"the cause kept", TooLong, TooLong},
        {"made unreadable", Readable, TooLong},
        {"readable throughout", Readable, Readable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto page = MakeFieldPage();
        SetLength(c.before);
        ShowBoth(*page);
        // The flag is set only when $field cannot be read.
        EXPECT_EQ(settingsFailed, c.before == TooLong);

        SetLength(c.after);
        // LeaveErrorStates lets items that showed an error be tried again the next time their page
        // is shown. The next test shows that without it they keep their error line.
        page->LeaveErrorStates();
        ShowBoth(*page);
        EXPECT_EQ(settingsFailed, c.after == TooLong);
        ExpectItemsShown(*page, c.after == TooLong);

        // However often an item failed, mended it shows its value and its own help.
        SetLength(Readable);
        // The items are let out of the error state again, so even an item that failed twice now
        // shows its value.
        page->LeaveErrorStates();
        ShowBoth(*page);
        EXPECT_FALSE(settingsFailed);
        ExpectItemsShown(*page, false);
    }
}

// Although the field is readable again, items left in the error state show their error line and
// set the flag once more.
TEST_F(ErrorStatePageTest, WithoutLeavingTheErrorStateAnItemKeepsItsErrorLine)
{
    auto page = MakeFieldPage();
    SetLength(TooLong);
    ShowBoth(*page);
    SetLength(Readable);
    ShowBoth(*page);
    EXPECT_TRUE(settingsFailed);
    ExpectItemsShown(*page, true);
}

} // namespace
