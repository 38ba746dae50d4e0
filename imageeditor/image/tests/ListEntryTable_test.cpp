#include "imageeditor/image/ListEntryTable.h"

#include <gtest/gtest.h>

#include <vector>

#include "BinaryDataTestSupport.h"
#include "imageeditor/image/ScriptLayout.h"

namespace {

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
    int& deleted_;
};

TEST(TblEntryList, ChoosesTheNearestSelection)
{
    struct Case {
        std::int32_t current;
        std::vector<std::int32_t> values;
        std::optional<std::size_t> chosen;
    };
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
    Raised r = RaisedBy([&] { table.AddEntry("&l", std::move(second)); });
    EXPECT_EQ(r.description, "Symbol &l already exists in table");
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(table.GetEntry("&l").GetCount(), 2u);
    EXPECT_STREQ(table.GetEntry("&l").GetSelection(1)->GetText(), "v2");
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
    layout.ReleaseScript();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(layout.GetListTable().GetCount(), 0u);
    EXPECT_EQ(layout.GetBiosTable().GetCount(), 0u);
}

} // namespace
