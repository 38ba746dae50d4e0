// Pages: construction from the grammar's lists and the walks over their items.

#include "ItemTest.h"

#include <sstream>

#include "imageeditor/ui/CEditHexFeature.h"
#include "imageeditor/ui/CExceptionStatic.h"
#include "imageeditor/ui/CPage.h"

namespace {

// An item that records each operation in a shared log and raises where a test asks it to.
class RecordingItem : public CGUIFeatures {
public:
    enum Fail { None = 0, Create = 1, Read = 2, Write = 4, Settings = 8, Modified = 16, Other = 32 };

    RecordingItem(std::string name, std::vector<std::string>& log, int fail = None, bool modified = false,
                  std::string setting = {})
        : name_(std::move(name)), log_(log), fail_(fail), modified_(modified), setting_(std::move(setting))
    {
    }

    void CreateControl(CZulRowView&) override { Step("create", Create); }
    void DestroyControl() override { log_.push_back(name_ + ".destroy"); }
    void ReadValue(const FeatureContext& context) override
    {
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
        log_.push_back(name_ + ".error " + source + "|" + description + "|" + name);
    }
    std::string GetSettingName() const override { return setting_; }
    bool IsModified(const FeatureContext*) override
    {
        Step("modified", Modified);
        return modified_;
    }
    ~RecordingItem() override { log_.push_back(name_ + ".deleted"); }

private:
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
    void CreateControls(CPage& page) { page.CreateControls(view, Bios(), Lists(), Indirect(), &settingsFailed); }
    BiosEntryTable& Bios() { return layout.GetBiosTable(); }
    ListEntryTable& Lists() { return layout.GetListTable(); }
    IndirectEntryTable& Indirect() { return layout.GetIndirectTable(); }
    std::string Settings(CPage& page, bool all, const std::vector<std::string>* chosen = nullptr)
    {
        std::ostringstream out;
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
    EXPECT_EQ(log, (Log{"a.create", "a.read", "b.create", "b.read", "table.create", "table.read"}));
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
    EXPECT_TRUE(page->IsModified(Bios(), Lists(), Indirect()));
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(PageTest, CloseWritesThenDestroysTheShownPageOnly)
{
    auto sub = MakePage("Sub", {Item("s")});
    auto page = MakePage("P", {Item("a"), Item("b")}, {sub.release()});
    EXPECT_TRUE(page->Close(Bios(), Lists(), Indirect()));
    EXPECT_EQ(log, (Log{"a.write", "b.write", "a.destroy", "b.destroy"}));
}

TEST_F(PageTest, SettingsBlocksFollowThePagesInPreOrder)
{
    auto deep = MakePage("Deep", {Item("d")});
    auto sub1 = MakePage("Sub one", {Item("s1")}, {deep.release()});
    auto sub2 = MakePage("Sub2", {Item("s2")});
    auto page = MakePage("Main Page", {Item("a"), Item("b")}, {sub1.release(), sub2.release()});
    EXPECT_EQ(Settings(*page, true), "\nPAGE Main Page\na\nb\n\nPAGE Sub one\ns1\n\nPAGE Deep\nd\n\nPAGE Sub2\ns2\n");
    EXPECT_EQ(status, (Log{"", "", "", ""}));
}

TEST_F(PageTest, FailedSettingsLinesAreLeftOutAndReportedTogether)
{
    auto sub = MakePage("Sub", {Item("c")});
    auto page = MakePage("P", {Item("a", RecordingItem::Settings), Item("x"), Item("b", RecordingItem::Settings)},
                         {sub.release()});
    EXPECT_EQ(Settings(*page, true), "\nPAGE P\nx\n\nPAGE Sub\nc\n");
    // The later page without errors clears what the first one reported.
    EXPECT_EQ(status, (Log{"a failed;b failed;", ""}));
}

TEST_F(PageTest, SelectedSettingsAreMatchedExactlyByName)
{
    auto page = MakePage("P", {Item("a", 0, false, "$Alpha"), Item("b", 0, false, "$beta"), Item("t"),
                               Item("c", 0, false, "$gamma")});
    const std::vector<std::string> chosen = {"$alpha", "$beta", "$gamma"};
    EXPECT_EQ(Settings(*page, false, &chosen), "\nPAGE P\nb\nc\n");
}

TEST_F(PageTest, AnItemWithAMissingSymbolIsShownAsAnErrorRow)
{
    const Phrase_String label("X");
    auto page = MakePage("P", {new CEditHexFeature("$missing", label, nullptr),
                               new CEditHexFeature("$byte", label, nullptr)});
    CreateControls(*page);
    EXPECT_TRUE(settingsFailed);
    EXPECT_EQ(view.pageErrors, 1);
    EXPECT_NE(dynamic_cast<CExceptionStatic*>(page->GetItems()[0]->GetControl()), nullptr);
    EXPECT_EQ(page->GetItems()[1]->GetControl()->GetWindowText(), "0x0A");
    page->DestroyControls();
}

} // namespace
