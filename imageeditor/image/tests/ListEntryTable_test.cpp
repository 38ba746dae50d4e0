/*
 * Tests TblEntryList, which picks the selection nearest a value and fills a combo box with a
 * list's texts and values. It also tests ListEntryTable, which holds such lists by name and frees
 * their selections. The combo tests run in a freshly reset window system with a parent and a
 * dropdown-list child. They record the commands the box receives and the notifications the parent
 * gets.
 */
#include "imageeditor/image/ListEntryTable.h"

#include <gtest/gtest.h>

#include <vector>

#include "BinaryDataTestSupport.h"
#include "host/win/ComboBox.h"
#include "host/win/WindowSystem.h"
#include "imageeditor/image/ScriptLayout.h"

namespace {

// Each selection gets value v and the text "v" followed by v in decimal. The list receives raw
// pointers from new.
std::unique_ptr<Phrase_List> Selections(const std::vector<std::int32_t>& values)
{
    auto list = std::make_unique<Phrase_List>();
    for (std::int32_t v : values) {
        std::string text = "v" + std::to_string(v);
        list->Append(new PhraseListSelection(PhraseIntConst(v), Phrase_String(text.c_str())));
    }
    return list;
}

// Counts its deletions, to show who frees a list.
struct CountedPhrase : Phrase {
    explicit CountedPhrase(int& deleted) : deleted_(deleted) {}
    ~CountedPhrase() override { ++deleted_; }
    // Refers to the caller's counter, which must outlive the phrase.
    int& deleted_;
};

TEST(TblEntryList, ChoosesTheNearestSelection)
{
    struct Case {
        std::int32_t current;
        std::vector<std::int32_t> values;
        std::optional<std::size_t> chosen;
    };
    // Ties go to the earlier selection: 5 is 1 away from both 4 and 6, and index 1 holds 4. For
    // -1, index 1 is expected, since as the unsigned 0xFFFFFFFF it lies 0x80000000 from 0x7FFFFFFF
    // but 0xFFFFFFFF from 0. An empty list chooses nothing.
    const Case cases[] = {
        {5, {0, 4, 6}, 1},
        {0x10, {0x0F, 0x11}, 0},
        {7, {9, 5, 7}, 2},
        {-1, {0, 0x7FFFFFFF}, 1},
        // The first selection is always a candidate, even at the largest distance.
        {0, {-1}, 0},
        {3, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        TblEntryList list("&l", Selections(c.values));
        EXPECT_EQ(list.ChooseSelection(c.current), c.chosen) << c.current;
    }
}

TEST(ListEntryTable, DuplicateListsAreRefusedAndTheirSelectionsFreed)
{
    ListEntryTable table;
    table.AddEntry("&l", Selections({1, 2}));
    int deleted = 0;
    auto second = std::make_unique<Phrase_List>(new CountedPhrase(deleted));
    // The refused list is freed, so the counter reaches 1. The first &l keeps its two selections.
    Raised r = RaisedBy([&] { table.AddEntry("&l", std::move(second)); });
    EXPECT_EQ(r.description, "Symbol &l already exists in table");
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(table.GetEntry("&l").GetCount(), 2u);
    EXPECT_STREQ(table.GetEntry("&l").GetSelection(1)->GetText(), "v2");
    // Lookup is case-sensitive, so &L does not find &l. The message starts with a space.
    EXPECT_EQ(RaisedBy([&] { (void)table.GetEntry("&L"); }).description,
              " &L : Unable to find symbol.");
}

TEST(ListEntryTable, ReleaseScriptFreesTheLists)
{
    BinaryData image;
    ScriptLayout layout(image);
    int deleted = 0;
    layout.AddList("&l", std::make_unique<Phrase_List>(new CountedPhrase(deleted)));
    layout.AddBiosSymbol("&l", 1, std::nullopt);
    // Frees the list's selections and empties both the list table and the BIOS table.
    layout.ReleaseScript();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(layout.GetListTable().GetCount(), 0u);
    EXPECT_EQ(layout.GetBiosTable().GetCount(), 0u);
}

// A combo box that records the commands it is sent.
class RecordingCombo : public CComboBox {
public:
    std::vector<std::pair<WPARAM, LPARAM>> commands;

    // Records the WM_COMMAND messages sent to the box itself, then hands every message to the base
    // class.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            commands.emplace_back(wParam, lParam);
        return CComboBox::WindowProc(message, wParam, lParam);
    }
};

// A parent that records the notifications of its controls.
class NotedParent : public CWnd {
public:
    std::vector<WPARAM> notes;

protected:
    // Records each command notification from a child and reports it as handled.
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        notes.push_back(wParam);
        return TRUE;
    }
};

class ListCombo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resets the window system before and after each test, so no window carries over from one
        // test to the next.
        Windows().Reset();
        ASSERT_TRUE(parent.Create(nullptr, "page", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 300, 300},
                                  nullptr, 0));
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, RECT{0, 0, 100, 200}, &parent, 7));
    }
    void TearDown() override { Windows().Reset(); }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < combo.GetCount(); ++i) {
            std::string text;
            combo.GetLBText(i, text);
            texts.push_back(text);
        }
        return texts;
    }

    NotedParent parent;
    RecordingCombo combo;
};

TEST_F(ListCombo, FillsTheBoxAndSelectsTheNearestValue)
{
    struct Case {
        DWORD current;
        std::vector<std::int32_t> values;
        int selected;
    };
    const Case cases[] = {
        {5, {0, 4, 6}, 1},
        {0x10, {0x0F, 0x11}, 0},
        {6, {4, 8, 6, 6}, 2},
        // The first selection is always a candidate, even at the largest distance.
        {0, {-1}, 0},
        {0xFFFFFFFF, {0, -1}, 1},
    };
    for (const Case& c : cases) {
        // A stale item is added each round, and the exact count afterwards shows that FillCombo
        // empties the box first. Item data holds each value as an unsigned 32-bit number. Of the
        // two 6s, the first is selected.
        combo.AddString("stale");
        TblEntryList list("&l", Selections(c.values));
        EXPECT_TRUE(list.FillCombo(combo, c.current)) << c.current;
        ASSERT_EQ(combo.GetCount(), int(c.values.size()));
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(Texts()[i], "v" + std::to_string(c.values[i]));
            EXPECT_EQ(combo.GetItemData(int(i)), DWORD_PTR(std::uint32_t(c.values[i])));
        }
        EXPECT_EQ(combo.GetCurSel(), c.selected) << c.current;
    }
}

TEST_F(ListCombo, SelectsSilentlyThenSendsTheComboOneSelectionCommand)
{
    TblEntryList list("&l", Selections({0, 4, 6}));
    ASSERT_TRUE(list.FillCombo(combo, 5));
    // Selecting raises no notification at the parent. Instead the box receives one WM_COMMAND
    // carrying CBN_SELCHANGE and its own window handle.
    EXPECT_TRUE(parent.notes.empty());
    ASSERT_EQ(combo.commands.size(), 1u);
    EXPECT_EQ(combo.commands[0].first, MAKEWPARAM(1, CBN_SELCHANGE));
    EXPECT_EQ(combo.commands[0].second, LPARAM(combo.GetSafeHwnd()));
}

TEST_F(ListCombo, TheListLookupFillsTheBoxOrSaysWhatIsWrong)
{
    ListEntryTable table;
    table.AddEntry("&l", Selections({0, 4, 6}));
    table.AddEntry("&empty", Selections({}));

    table.GetEntry("&l", combo, 5);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"v0", "v4", "v6"}));

    Raised missing = RaisedBy([&] { table.GetEntry("&m", combo, 5); });
    EXPECT_EQ(missing.name, "Missing Symbol");
    EXPECT_EQ(missing.source, "SymTable::GetEntry");
    EXPECT_EQ(missing.description, " &m : Unable to find symbol.");

    // An empty list is reported with the list name as the source and the value in hex and decimal,
    // 0x1F = 31. The box is left empty with no selection. commands counts across the whole test,
    // including the earlier fill of &l.
    Raised empty = RaisedBy([&] { table.GetEntry("&empty", combo, 0x1F); });
    EXPECT_EQ(empty.name, "Not a valid data ");
    EXPECT_EQ(empty.source, "&empty");
    EXPECT_EQ(empty.description, "Hex Value 1f (Dec Value = 31)");
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.commands.size(), 2u);
}

} // namespace
