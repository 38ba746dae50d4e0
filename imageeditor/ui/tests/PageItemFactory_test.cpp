// The grammar's constructors of pages and items.

#include "ItemTest.h"

#include "imageeditor/ui/CComboFeature.h"
#include "imageeditor/ui/CEditBinEndFeature.h"
#include "imageeditor/ui/CEditBinFeature.h"
#include "imageeditor/ui/CEditDecFeature.h"
#include "imageeditor/ui/CEditHexEndFeature.h"
#include "imageeditor/ui/CEditHexFeature.h"
#include "imageeditor/ui/CEditTextFeature.h"
#include "imageeditor/ui/CLinkFeature.h"
#include "imageeditor/ui/CMultiTextFeature.h"
#include "imageeditor/ui/CPage.h"
#include "imageeditor/ui/CStaticFeatures.h"
#include "imageeditor/ui/CStringTableFeature.h"
#include "imageeditor/ui/CTableFeature.h"
#include "imageeditor/ui/PageItemFactory.h"

namespace {

// The cast borrows the phrase and leaves ownership with the unique_ptr; a null result means the
// factory built some other class, so EXPECT_TRUE on it fails.
template <class T>
T* As(const std::unique_ptr<Phrase>& phrase)
{
    return dynamic_cast<T*>(phrase.get());
}

// Each New... production must return a phrase of its own feature class. Only the first edit gets a
// help phrase and the rest get null, so both cases are covered.
TEST(PageItemFactoryTest, EachProductionBuildsItsClass)
{
    PageItemFactory factory;
    const Phrase_String title("Label");
    const Phrase_String help("Help");
    EXPECT_TRUE(As<CEditHexFeature>(factory.NewEditHexFeature("$a", title, &help)));
    EXPECT_TRUE(As<CEditHexEndFeature>(factory.NewEditHexEndFeature("$a", title, nullptr)));
    EXPECT_TRUE(As<CEditDecFeature>(factory.NewEditDecFeature("$a", title, nullptr)));
    EXPECT_TRUE(As<CEditBinFeature>(factory.NewEditBinFeature("$a", title, nullptr)));
    EXPECT_TRUE(As<CEditBinEndFeature>(factory.NewEditBinEndFeature("$a", title, nullptr)));
    EXPECT_TRUE(As<CEditTextFeature>(factory.NewEditTextFeature("$a", title, nullptr)));
    EXPECT_TRUE(As<CMultiTextFeature>(factory.NewMultiTextFeature("$a", title, nullptr)));

    // The combo keeps its list name exactly as written, leading "&" included, and takes its help
    // text from the help phrase passed last.
    const auto combo = factory.NewComboFeature("$a", title, "&list", &help);
    ASSERT_TRUE(As<CComboFeature>(combo));
    EXPECT_EQ(As<CComboFeature>(combo)->GetListName(), "&list");
    EXPECT_EQ(As<CComboFeature>(combo)->GetHelpText(), "Help");

    // The static item keeps the text it was built with.
    const auto titleItem = factory.NewStaticFeatures("Head", 1);
    ASSERT_TRUE(As<CStaticFeatures>(titleItem));
    EXPECT_EQ(As<CStaticFeatures>(titleItem)->GetText(), "Head");

    // A link takes its caption from the title phrase and its target path unchanged, backslash
    // included.
    const auto link = factory.NewLinkFeature(title, "A\\B", nullptr);
    ASSERT_TRUE(As<CLinkFeature>(link));
    EXPECT_EQ(As<CLinkFeature>(link)->GetTarget(), "A\\B");
    EXPECT_EQ(As<CLinkFeature>(link)->GetCaption(), "Label");
}

TEST(PageItemFactoryTest, TablesTakeTheirColumnsAndStrings)
{
    PageItemFactory factory;
    Phrase_List columns;
    const PhraseIntConst one(1);
    // The first column is sized in bytes and the second in bits; either size pointer may be null.
    columns.Append(new PhraseColumn(Phrase_String("A"), &one, nullptr, 0));
    columns.Append(new PhraseColumn(Phrase_String("B"), nullptr, &one, 3));
    const auto table = factory.NewTableFeature("$t", Phrase_String("Title"), columns, nullptr);
    ASSERT_TRUE(As<CTableFeature>(table));
    EXPECT_EQ(As<CTableFeature>(table)->GetColumns().size(), 2u);
    EXPECT_EQ(As<CTableFeature>(table)->GetTitle(), "Title");
    // The table takes the column phrases out of the caller's list, which is left with no elements.
    EXPECT_EQ(columns.GetCount(), 0u);

    // The string table owns the name list it is moved, and one name gives a name count of one.
    auto names = std::make_unique<Phrase_List>(new Phrase_String("N"));
    const auto stringTable = factory.NewStringTableFeature("$s", std::move(names), nullptr);
    ASSERT_TRUE(As<CStringTableFeature>(stringTable));
    EXPECT_EQ(As<CStringTableFeature>(stringTable)->GetNameCount(), 1u);
}

TEST(PageItemFactoryTest, PagesTakeTheirItemsAndSubPages)
{
    PageItemFactory factory;
    // release() hands the raw item to the list; the page then takes it out, as the last check
    // shows.
    Phrase_List items(factory.NewStaticFeatures("T", 0).release());
    // A page built from null item, table and sub-page lists is accepted and serves as a leaf
    // sub-page.
    Phrase_List subPages(factory.NewPage(Phrase_String("Sub"), nullptr, nullptr, nullptr).release());
    const auto page = factory.NewPage(Phrase_String("Main"), &items, nullptr, &subPages);
    ASSERT_TRUE(As<CPage>(page));
    EXPECT_EQ(As<CPage>(page)->GetName(), "Main");
    EXPECT_EQ(As<CPage>(page)->GetItems().size(), 1u);
    ASSERT_EQ(As<CPage>(page)->GetSubPages().size(), 1u);
    EXPECT_EQ(As<CPage>(page)->GetSubPages()[0]->GetName(), "Sub");
    EXPECT_EQ(items.GetCount(), 0u);
}

} // namespace
