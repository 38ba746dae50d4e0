// The page tree: pages in script order, each last among its siblings, never their items.

#include "ItemTest.h"

#include "host/win/TreeCtrl.h"
#include "imageeditor/ui/CPage.h"
#include "imageeditor/ui/CStaticFeatures.h"

namespace {

class PageTreeTest : public ItemTest {
protected:
    // Every page gets one static item, so the test can show that items never become tree nodes.
    // Sub-pages come in as raw pointers released from their unique_ptrs, and the page takes them
    // over.
    static std::unique_ptr<CPage> MakePage(const char* name, std::vector<CPage*> subPages = {})
    {
        Phrase_List items(new CStaticFeatures("Title", 0));
        Phrase_List pages;
        for (CPage* page : subPages)
            pages.Append(page);
        // A page without sub-pages gets a null list, not an empty one.
        return std::make_unique<CPage>(Phrase_String(name), &items, nullptr, subPages.empty() ? nullptr : &pages);
    }
};

TEST_F(PageTreeTest, TheTreeShowsThePagesInScriptOrder)
{
    auto deep = MakePage("Deep");
    auto sub1 = MakePage("One", {deep.release()});
    auto sub2 = MakePage("Two");
    // The tree to build is Main(One(Deep), Two) with Other beside Main at the root.
    auto page = MakePage("Main", {sub1.release(), sub2.release()});
    auto other = MakePage("Other");
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, &view, 1));
    // InsertIntoTree returns the handle of the page's own node and adds its sub-pages below it,
    // depth first.
    const HTREEITEM main = page->InsertIntoTree(tree, TVI_ROOT);
    other->InsertIntoTree(tree, TVI_ROOT);
    // Five nodes: Main, One, Deep, Two and Other. The five static items add none.
    EXPECT_EQ(tree.GetCount(), 5u);
    EXPECT_EQ(tree.GetRootItem(), main);
    EXPECT_EQ(tree.GetItemText(tree.GetNextSiblingItem(main)), "Other");
    const HTREEITEM one = tree.GetChildItem(main);
    EXPECT_EQ(tree.GetItemText(one), "One");
    EXPECT_EQ(tree.GetItemText(tree.GetChildItem(one)), "Deep");
    EXPECT_EQ(tree.GetChildItem(tree.GetChildItem(one)), nullptr);
    EXPECT_EQ(tree.GetItemText(tree.GetNextSiblingItem(one)), "Two");
    EXPECT_EQ(tree.GetNextSiblingItem(tree.GetNextSiblingItem(one)), nullptr);
    // Each node's item data holds its page's pointer, so a selected node leads back to its page.
    EXPECT_EQ(tree.GetItemData(main), reinterpret_cast<DWORD_PTR>(page.get()));
    TVITEM pictures;
    // Only the image indices are asked for: a page node shows image 0 and, when selected, image 1.
    pictures.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    pictures.hItem = one;
    ASSERT_TRUE(tree.GetItem(pictures));
    EXPECT_EQ(pictures.iImage, 0);
    EXPECT_EQ(pictures.iSelectedImage, 1);
}

} // namespace
