#include "host/win/TreeCtrl.h"

#include "WindowTest.h"

namespace {

// A parent that records the tree's selection notifications.
class TreeParent : public CWnd {
public:
    struct Change {
        UINT action;
        HTREEITEM from;
        HTREEITEM to;
    };
    std::vector<Change> changes;

    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        auto* notify = reinterpret_cast<NMTREEVIEW*>(lParam);
        if (notify->hdr.code == TVN_SELCHANGED)
            changes.push_back({notify->action, notify->itemOld.hItem, notify->itemNew.hItem});
        *result = 0;
        return TRUE;
    }
};

class TreeCtrlTest : public WindowTest {
protected:
    TreeParent parent;
    CTreeCtrl tree;
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(parent.Create(nullptr, "parent", WS_OVERLAPPED, Rect(0, 0, 200, 200), nullptr, 0));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASLINES, Rect(0, 0, 100, 100), &parent, 7));
    }
    std::vector<std::string> Walk(HTREEITEM item, int depth = 0)
    {
        std::vector<std::string> out;
        for (; item; item = tree.GetNextSiblingItem(item)) {
            out.push_back(std::string(std::size_t(depth), '.') + tree.GetItemText(item));
            for (const std::string& child : Walk(tree.GetChildItem(item), depth + 1))
                out.push_back(child);
        }
        return out;
    }
};

TEST_F(TreeCtrlTest, ItemsKeepTheirPlaceAmongSiblings)
{
    HTREEITEM a = tree.InsertItem("a");
    HTREEITEM c = tree.InsertItem("c");
    tree.InsertItem("b", TVI_ROOT, a);
    tree.InsertItem("first", TVI_ROOT, TVI_FIRST);
    HTREEITEM a1 = tree.InsertItem("a1", a);
    tree.InsertItem("a2", a);
    tree.InsertItem("a1x", a1);
    EXPECT_EQ(Walk(tree.GetRootItem()),
              (std::vector<std::string>{"first", "a", ".a1", "..a1x", ".a2", "b", "c"}));
    EXPECT_EQ(tree.GetParentItem(a1), a);
    EXPECT_EQ(tree.GetParentItem(a), nullptr);
    EXPECT_EQ(tree.GetPrevSiblingItem(c), tree.GetNextSiblingItem(a));
    EXPECT_EQ(tree.GetCount(), 7u);
    EXPECT_EQ(tree.InsertItem("orphan", reinterpret_cast<HTREEITEM>(999)), nullptr);
}

TEST_F(TreeCtrlTest, FieldsAreReadAndWrittenByMask)
{
    HTREEITEM item = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                     "page", 0, 1, 0, 0, 1234, TVI_ROOT, TVI_LAST);
    int image = -1, selected = -1;
    ASSERT_TRUE(tree.GetItemImage(item, image, selected));
    EXPECT_EQ(image, 0);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(tree.GetItemData(item), 1234u);
    EXPECT_EQ(tree.GetItemState(item, TVIS_BOLD), 0u);
    ASSERT_TRUE(tree.SetItemState(item, TVIS_BOLD, TVIS_BOLD));
    ASSERT_TRUE(tree.SetItemImage(item, 2, 3));
    EXPECT_EQ(tree.GetItemState(item, TVIS_BOLD), UINT(TVIS_BOLD));
    ASSERT_TRUE(tree.GetItemImage(item, image, selected));
    EXPECT_EQ(image, 2);
    EXPECT_EQ(selected, 3);
    EXPECT_EQ(tree.GetItemText(item), "page");

    char small[3];
    TVITEM fields;
    fields.mask = TVIF_TEXT;
    fields.hItem = item;
    fields.pszText = small;
    fields.cchTextMax = sizeof small;
    ASSERT_TRUE(tree.GetItem(fields));
    EXPECT_STREQ(small, "pa");
}

TEST_F(TreeCtrlTest, EverySelectionChangeIsAnnounced)
{
    HTREEITEM a = tree.InsertItem("a");
    HTREEITEM b = tree.InsertItem("b");
    ASSERT_TRUE(tree.SelectItem(a));
    tree.SelectItem(a); // no change, no notification
    tree.UserSelect(b);
    ASSERT_TRUE(tree.SelectItem(nullptr));
    ASSERT_EQ(parent.changes.size(), 3u);
    EXPECT_EQ(parent.changes[0].action, TVC_UNKNOWN);
    EXPECT_EQ(parent.changes[0].to, a);
    EXPECT_EQ(parent.changes[1].action, TVC_BYMOUSE);
    EXPECT_EQ(parent.changes[1].from, a);
    EXPECT_EQ(parent.changes[1].to, b);
    EXPECT_EQ(parent.changes[2].to, nullptr);
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    EXPECT_EQ(tree.GetItemState(a, TVIS_SELECTED), 0u);
}

TEST_F(TreeCtrlTest, DeletingABranchDropsItsSelectionAndInvalidatesItsHandles)
{
    HTREEITEM a = tree.InsertItem("a");
    HTREEITEM a1 = tree.InsertItem("a1", a);
    HTREEITEM b = tree.InsertItem("b");
    tree.SelectItem(a1);
    ASSERT_TRUE(tree.DeleteItem(a));
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    EXPECT_EQ(parent.changes.back().to, nullptr);
    EXPECT_EQ(tree.GetItemText(a1), "");
    EXPECT_FALSE(tree.SetItemData(a1, 5));
    EXPECT_FALSE(tree.SelectItem(a));
    EXPECT_EQ(Walk(tree.GetRootItem()), (std::vector<std::string>{"b"}));
    HTREEITEM again = tree.InsertItem("new");
    EXPECT_NE(again, a);
    ASSERT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.GetItemText(b), "");
}

} // namespace
