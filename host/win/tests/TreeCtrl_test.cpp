/*
 * Tests CTreeCtrl on what its callers rely on: order among siblings, item fields read and written
 * only as the mask names, a notification for each selection change, and handles that stop working
 * once their item is deleted. TreeCtrlTest creates TreeParent and then the tree as its child
 * before each test, so every TVN_SELCHANGED the tree sends lands in the parent's log.
 * TreeNavigationTest drives the control and SiblingListTree side by side from lists of TreeStep,
 * scripted or pseudo-random. After the last step it compares each live item's parent, first child,
 * siblings and child count. The last test builds a chain 100000 items deep and walks and deletes
 * it.
 */
#include "host/win/TreeCtrl.h"

#include "TreeItemFields.h"
#include "WindowTest.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// A parent that records the tree's selection notifications.
class TreeParent : public CWnd {
public:
    // One TVN_SELCHANGED as received: its action code and the items selected before and after.
    struct Change {
        UINT action;
        HTREEITEM from;
        HTREEITEM to;
    };
    // Filled in arrival order, so tests index the changes by position or read the latest one with
    // back().
    std::vector<Change> changes;

    // Only TVN_SELCHANGED is logged; every notification, logged or not, is answered with 0 and
    // reported as handled.
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        auto* notify = reinterpret_cast<NMTREEVIEW*>(lParam);
        if (notify->hdr.code == TVN_SELCHANGED)
            changes.push_back({notify->action, notify->itemOld.hItem, notify->itemNew.hItem});
        *result = 0;
        return TRUE;
    }
};

// SetUp creates the parent first because the tree is made as its child, with control id 7; a
// failed Create ends the test before its body runs.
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
    // Lists the items depth first: each item, then its whole branch, then its next sibling, each
    // prefixed by one dot per level. For example, a child of a child of a top item reads "..a1x".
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

// "b" is placed after a rather than last, and TVI_FIRST puts "first" ahead of every earlier item,
// so the walk shows the order the calls asked for rather than the order they ran.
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
    // After the insertions b sits between a and c, so a's next sibling and c's previous sibling
    // are the same item.
    EXPECT_EQ(tree.GetPrevSiblingItem(c), tree.GetNextSiblingItem(a));
    EXPECT_EQ(tree.GetCount(), 7u);
    // A parent handle that names no item makes the insertion fail with a null handle instead of
    // adding a top item.
    EXPECT_EQ(tree.InsertItem("orphan", reinterpret_cast<HTREEITEM>(999)), nullptr);
}

// The item starts with image 0, selected image 1 and data 1234; two later SetItem calls each
// change only the fields in their own mask.
TEST_F(TreeCtrlTest, FieldsAreReadAndWrittenByMask)
{
    HTREEITEM item = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                     "page", 0, 1, 0, 0, 1234, TVI_ROOT, TVI_LAST);
    const UINT pictures = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    TVITEM read = TreeItemFields(tree, item, pictures);
    EXPECT_EQ(read.iImage, 0);
    EXPECT_EQ(read.iSelectedImage, 1);
    EXPECT_EQ(tree.GetItemData(item), 1234u);
    EXPECT_EQ(TreeItemState(tree, item, TVIS_BOLD), 0u);
    TVITEM bold;
    bold.mask = TVIF_STATE;
    bold.hItem = item;
    bold.state = TVIS_BOLD;
    bold.stateMask = TVIS_BOLD;
    ASSERT_TRUE(tree.SetItem(bold));
    TVITEM images;
    images.mask = pictures;
    images.hItem = item;
    images.iImage = 2;
    images.iSelectedImage = 3;
    ASSERT_TRUE(tree.SetItem(images));
    // Setting the images did not clear the bold state set just before, and the text is unchanged,
    // so fields outside a mask are left as they were.
    EXPECT_EQ(TreeItemState(tree, item, TVIS_BOLD), UINT(TVIS_BOLD));
    read = TreeItemFields(tree, item, pictures);
    EXPECT_EQ(read.iImage, 2);
    EXPECT_EQ(read.iSelectedImage, 3);
    EXPECT_EQ(tree.GetItemText(item), "page");

    // A three-character buffer holds two characters and the terminator, so the text "page" comes
    // back cut to "pa".
    char small[3];
    TVITEM fields;
    fields.mask = TVIF_TEXT;
    fields.hItem = item;
    fields.pszText = small;
    fields.cchTextMax = sizeof small;
    ASSERT_TRUE(tree.GetItem(fields));
    EXPECT_STREQ(small, "pa");
}

// Three changes are expected: a programmatic select (TVC_UNKNOWN), a user select of b
// (TVC_BYMOUSE), and clearing the selection; re-selecting a adds none.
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
    // a lost its selected state when b was selected, and clearing the selection does not hand it
    // back.
    EXPECT_EQ(TreeItemState(tree, a, TVIS_SELECTED), 0u);
}

// Deleting a also removes its child a1, which held the selection, so the selection becomes null
// with a notification to that effect.
TEST_F(TreeCtrlTest, DeletingABranchDropsItsSelectionAndInvalidatesItsHandles)
{
    HTREEITEM a = tree.InsertItem("a");
    HTREEITEM a1 = tree.InsertItem("a1", a);
    HTREEITEM b = tree.InsertItem("b");
    tree.SelectItem(a1);
    ASSERT_TRUE(tree.DeleteItem(a));
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    EXPECT_EQ(parent.changes.back().to, nullptr);
    // A deleted item's handle reads as empty text and refuses writes and selection; a later
    // insertion gets a different handle.
    EXPECT_EQ(tree.GetItemText(a1), "");
    EXPECT_FALSE(tree.SetItemData(a1, 5));
    EXPECT_FALSE(tree.SelectItem(a));
    EXPECT_EQ(Walk(tree.GetRootItem()), (std::vector<std::string>{"b"}));
    HTREEITEM again = tree.InsertItem("new");
    EXPECT_NE(again, a);
    ASSERT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetCount(), 0u);
    // After DeleteAllItems, b's handle reads as empty too.
    EXPECT_EQ(tree.GetItemText(b), "");
}

} // namespace

namespace {

// The tree as lists of siblings searched item by item: the control's earlier form, against
// which the linked items are checked step by step.
class SiblingListTree {
public:
    // One item of the model: its parent's number, or 0 for a top item, and its children in order.
    struct Node {
        int parent = 0; // 0: the root
        std::vector<int> children;
    };

    // Returns the new item's number (numbers start at 1 and are never reused), or 0 when the
    // parent is gone. `after` is 0 for the last place, -1 for the first, or an item to follow
    // (an item that is not a child of the parent stands for the last place).
    int Insert(int parent, int after)
    {
        // A parent number that was never made or has been deleted fails the insertion; number 0
        // always means the root.
        if (parent && !nodes_.count(parent))
            return 0;
        // For example, with top items [1, 2, 3]: after 2 gives [1, 2, 4, 3], -1 gives [4, 1, 2,
        // 3], and 9 (not among them) gives [1, 2, 3, 4].
        std::vector<int>& siblings = Siblings(parent);
        auto where = siblings.end();
        if (after == -1) {
            where = siblings.begin();
        } else if (after > 0) {
            auto found = std::find(siblings.begin(), siblings.end(), after);
            if (found != siblings.end())
                where = found + 1;
        }
        const int id = next_++;
        siblings.insert(where, id);
        nodes_[id].parent = parent;
        return id;
    }
    // An unknown or already deleted number is ignored. Otherwise the item leaves its parent's list
    // once, and Erase then drops it and all its descendants from the map.
    void Delete(int id)
    {
        if (!nodes_.count(id))
            return;
        std::erase(Siblings(nodes_[id].parent), id);
        Erase(id);
    }
    bool Has(int id) const { return nodes_.count(id) != 0; }
    // The first top item, or 0 for an empty tree.
    int Root() const { return roots_.empty() ? 0 : roots_.front(); }
    int Parent(int id) const { return nodes_.at(id).parent; }
    int Child(int id) const
    {
        const auto& children = nodes_.at(id).children;
        return children.empty() ? 0 : children.front();
    }
    // Finds the item in its parent's list; 0 when it is the last. Previous gives 0 when it is the
    // first.
    int Next(int id) const
    {
        const auto& siblings = Siblings(nodes_.at(id).parent);
        auto at = std::find(siblings.begin(), siblings.end(), id);
        return at + 1 == siblings.end() ? 0 : *(at + 1);
    }
    int Previous(int id) const
    {
        const auto& siblings = Siblings(nodes_.at(id).parent);
        auto at = std::find(siblings.begin(), siblings.end(), id);
        return at == siblings.begin() ? 0 : *(at - 1);
    }
    int ChildCount(int id) const { return int(nodes_.at(id).children.size()); }
    std::size_t Count() const { return nodes_.size(); }
    // Numbers of every item still present, in ascending order because nodes_ is an ordered map.
    std::vector<int> Live() const
    {
        std::vector<int> ids;
        for (const auto& [id, node] : nodes_)
            ids.push_back(id);
        return ids;
    }

private:
    // Parent 0 selects the list of top items; the non-const form creates an empty entry for an
    // unknown parent, so Insert checks the parent first.
    std::vector<int>& Siblings(int parent) { return parent ? nodes_[parent].children : roots_; }
    const std::vector<int>& Siblings(int parent) const { return parent ? nodes_.at(parent).children : roots_; }
    void Erase(int id)
    {
        for (int child : std::vector<int>(nodes_[id].children))
            Erase(child);
        nodes_.erase(id);
    }

    // Items present, by number; roots_ orders the top items; next_ gives the next number and only
    // grows.
    std::map<int, Node> nodes_;
    std::vector<int> roots_;
    int next_ = 1;
};

// One step of a case: insert under `parent` (0: the root; otherwise the step's number of an
// earlier insertion) after `after` (0 last, -1 first, else an earlier insertion), or delete
// the item of an earlier insertion.
struct TreeStep {
    // For Delete, `parent` holds the number of the insertion whose item is deleted, and `after` is
    // unused.
    enum Kind { Insert, Delete } kind;
    int parent = 0;
    int after = 0;
};

struct NavigationCase {
    const char* name;
    std::vector<TreeStep> steps;
};

// Builds a repeatable sequence from a linear congruential generator seeded by `seed`. Each step is
// a delete of a random earlier insertion with chance 1 in 6, once anything has been inserted;
// otherwise it is an insert. The insert goes under an earlier insertion with chance 3 in 4, else
// at the root, and is placed first (1 in 5), after an earlier insertion (1 in 5), or last. Targets
// may already be deleted or may have failed, which tests the failure paths.
std::vector<TreeStep> RandomSteps(unsigned seed, int count)
{
    std::vector<TreeStep> steps;
    unsigned x = seed;
    auto next = [&x](unsigned bound) {
        x = x * 1103515245u + 12345u;
        return (x >> 16) % bound;
    };
    int inserted = 0;
    for (int i = 0; i < count; ++i) {
        if (inserted > 0 && next(6) == 0) {
            steps.push_back({TreeStep::Delete, int(next(unsigned(inserted))) + 1, 0});
            continue;
        }
        // Insertion numbers run from 1 to `inserted`, hence the + 1 on next(inserted).
        const int parent = inserted > 0 && next(4) != 0 ? int(next(unsigned(inserted))) + 1 : 0;
        const unsigned where = next(5);
        const int after = where == 0 ? -1 : where == 1 && inserted > 0 ? int(next(unsigned(inserted))) + 1 : 0;
        steps.push_back({TreeStep::Insert, parent, after});
        ++inserted;
    }
    return steps;
}

class TreeNavigationTest : public TreeCtrlTest, public ::testing::WithParamInterface<NavigationCase> {};

// Each step is applied to both the tree and the model, and every step must succeed or fail in both
// alike. Then the whole structure is compared item by item.
TEST_P(TreeNavigationTest, EveryStepAgreesWithSiblingLists)
{
    SiblingListTree model;
    // Handle and model number of each insertion, in step order (deleted ones stay listed).
    std::vector<HTREEITEM> handles;
    // A failed insertion is listed as 0 here and null in handles. Used later as a parent, it means
    // the root in the model, so the tree must also put an item with a null parent at the top.
    std::vector<int> numbers;
    auto handle = [&](int insertion) {
        return insertion > 0 ? handles[std::size_t(insertion - 1)] : nullptr;
    };
    auto number = [&](int insertion) { return insertion > 0 ? numbers[std::size_t(insertion - 1)] : 0; };
    // Maps a model number to its tree handle; entry 0 maps the model's "no such item" to a null
    // handle, so navigation results compare directly.
    std::map<int, HTREEITEM> itemOf{{0, nullptr}};
    auto item = [&](int id) { return itemOf.at(id); };
    for (const TreeStep& step : GetParam().steps) {
        if (step.kind == TreeStep::Delete) {
            if (!handle(step.parent))
                continue; // an insertion that failed: no handle (none would mean every item)
            const bool had = model.Has(number(step.parent));
            // Deleting an item that was already removed, itself or with its branch, must fail just
            // as the model has no such item.
            EXPECT_EQ(bool(tree.DeleteItem(handle(step.parent))), had);
            model.Delete(number(step.parent));
            continue;
        }
        const HTREEITEM parent = step.parent ? handle(step.parent) : TVI_ROOT;
        const HTREEITEM after = step.after == -1 ? TVI_FIRST : step.after == 0 ? TVI_LAST : handle(step.after);
        const HTREEITEM made = tree.InsertItem("x", parent, after);
        // -1 is passed straight through, because number(-1) would give 0, which the model reads as
        // the last place.
        const int id = model.Insert(number(step.parent), step.after == -1 ? -1 : number(step.after));
        EXPECT_EQ(made != nullptr, id != 0);
        handles.push_back(made);
        numbers.push_back(id);
        if (made)
            itemOf[id] = made;
    }
    // The counts must agree first, so a lost or extra item stops the test before the per-item
    // checks.
    ASSERT_EQ(tree.GetCount(), model.Count());
    EXPECT_EQ(tree.GetRootItem(), item(model.Root()));
    for (int id : model.Live()) {
        const HTREEITEM h = item(id);
        SCOPED_TRACE(id);
        EXPECT_EQ(tree.GetParentItem(h), item(model.Parent(id)));
        EXPECT_EQ(tree.GetChildItem(h), item(model.Child(id)));
        EXPECT_EQ(tree.GetNextSiblingItem(h), item(model.Next(id)));
        EXPECT_EQ(tree.GetPrevSiblingItem(h), item(model.Previous(id)));
        TVITEM fields;
        fields.mask = TVIF_STATE;
        fields.hItem = h;
        ASSERT_TRUE(tree.GetItem(fields));
        EXPECT_EQ(fields.cChildren, model.ChildCount(id));
    }
}

using S = TreeStep;
// Each case runs as its own test, named by its name field. The scripted cases cover placing an
// item first, last, after each position, after another parent's item and after a deleted item.
// They also cover deleting first, middle and last siblings and deleting a branch before inserting
// under it. The three seeded random runs mix all of these.
INSTANTIATE_TEST_SUITE_P(
    Cases, TreeNavigationTest,
    ::testing::Values(
        NavigationCase{"Empty", {}},
        NavigationCase{"FirstIntoAnEmptyParent", {{S::Insert, 0, -1}, {S::Insert, 1, -1}, {S::Insert, 1, -1}}},
        NavigationCase{"AfterEachPlace",
                       {{S::Insert, 0, 0}, {S::Insert, 0, 0}, {S::Insert, 0, 1}, {S::Insert, 0, 2}, {S::Insert, 0, 3}}},
        // An item to follow that is not a sibling, or is gone, puts the new item last.
        NavigationCase{"AfterAnItemOfAnotherParent",
                       {{S::Insert, 0, 0}, {S::Insert, 1, 0}, {S::Insert, 0, 0}, {S::Insert, 3, 2}, {S::Insert, 1, 1}}},
        NavigationCase{"AfterADeletedItem",
                       {{S::Insert, 0, 0}, {S::Insert, 0, 0}, {S::Insert, 0, 0}, {S::Delete, 2}, {S::Insert, 0, 2}}},
        NavigationCase{"DeletingTheFirstMiddleAndLastSibling",
                       {{S::Insert, 0, 0}, {S::Insert, 0, 0}, {S::Insert, 0, 0}, {S::Insert, 0, 0}, {S::Insert, 0, 0},
                        {S::Delete, 1}, {S::Delete, 3}, {S::Delete, 5}, {S::Insert, 0, -1}, {S::Insert, 0, 0}}},
        NavigationCase{"DeletingABranchAndInsertingUnderIt",
                       {{S::Insert, 0, 0}, {S::Insert, 1, 0}, {S::Insert, 2, 0}, {S::Insert, 1, 0}, {S::Delete, 2},
                        {S::Insert, 3, 0}, {S::Delete, 2}, {S::Insert, 1, -1}}},
        NavigationCase{"LastChildDeletedThenOneAdded",
                       {{S::Insert, 0, 0}, {S::Insert, 1, 0}, {S::Insert, 1, 0}, {S::Delete, 3}, {S::Insert, 1, 0}}},
        NavigationCase{"RandomA", RandomSteps(1, 400)}, NavigationCase{"RandomB", RandomSteps(77, 400)},
        NavigationCase{"RandomC", RandomSteps(2024, 1200)}),
    [](const ::testing::TestParamInfo<NavigationCase>& info) { return std::string(info.param.name); });

// A chain of items each under the one before, deeper than any recursion could go: shown,
// walked by the keyboard and deleted as a whole.
TEST_F(TreeCtrlTest, AVeryDeepBranchIsWalkedAndDeletedWithoutRecursion)
{
    // Every item is inserted expanded, so the whole chain is shown, one row per level.
    constexpr int Depth = 100000;
    auto expanded = [this](HTREEITEM parent) {
        return tree.InsertItem(TVIF_TEXT | TVIF_STATE, "x", 0, 0, TVIS_EXPANDED, TVIS_EXPANDED, 0, parent, TVI_LAST);
    };
    HTREEITEM top = expanded(TVI_ROOT);
    HTREEITEM deepest = top;
    for (int level = 1; level < Depth; ++level)
        deepest = expanded(deepest);
    tree.SelectItem(top);
    // End moves the selection to the last shown row, which in a fully expanded chain is the
    // deepest item.
    tree.SendMessage(WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(tree.GetSelectedItem(), deepest);
    RECT row{};
    ASSERT_TRUE(TreeItemRow(tree, deepest, row, FALSE));
    // The deepest item is row 99999 of a chain of 100000, so its top is 99999 row heights down.
    EXPECT_EQ(row.top, (Depth - 1) * CTreeCtrl::RowHeight);
    ASSERT_TRUE(tree.DeleteItem(top));
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
}

} // namespace
