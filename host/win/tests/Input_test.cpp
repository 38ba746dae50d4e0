// The user's input to the controls: the edit's caret, selection and clipboard, the tree's
// clicks, keys and expansion, Tab through a form, Ctrl+Tab through a property sheet, and the
// step verbs that pick tree items, grid cells and check a selection.
#include "host/win/Clipboard.h"
#include "host/win/ComboBox.h"
#include "host/win/Edit.h"
#include "host/win/FlexGrid.h"
#include "host/win/StepAnswerer.h"
#include "host/win/TreeCtrl.h"
#include "host/win/UserInput.h"
#include "BeepRecorder.h"
#include "TreeItemFields.h"
#include "WindowTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Fixture for the edit tests: a top-level parent holding two single-line tab-stop edits. The tests
// drive `edit`, and use `other` as the window that holds the focus before a click or that takes a
// paste.
class EditInputTest : public WindowTest {
protected:
    CWnd parent;
    CEdit edit;
    CEdit other;
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(parent.Create(nullptr, "p", WS_VISIBLE, RECT{0, 0, 300, 100}, nullptr, 0));
        // The system font: 8 pixels a character.
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{0, 0, 200, 20}, &parent, 1));
        // `other` sits 10 pixels below `edit` with id 2, so the two children never overlap.
        ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{0, 30, 200, 50}, &parent, 2));
        edit.SetWindowText("hello world");
        // The key presses in the tests act on `edit` because it holds the focus here; the
        // clipboard test sets the focus again after working through `other`.
        edit.SetFocus();
    }
    // Returns both ends as a pair, so one EXPECT_EQ checks start and end together and prints both
    // on a failure.
    std::pair<int, int> Selection() const
    {
        int start = 0;
        int end = 0;
        edit.GetSel(start, end);
        return {start, end};
    }
    // A failing ASSERT inside this helper returns only from Press. The failure is recorded, but
    // the calling test goes on.
    void Press(UINT key, UINT modifiers = 0) { ASSERT_TRUE(UserPressKey(key, modifiers)); }
};

TEST_F(EditInputTest, ShiftWithTheArrowsGrowsTheSelectionFromTheAnchor)
{
    // End puts the caret after the last of the 11 characters, and that becomes the anchor for the
    // Shift moves.
    Press(VK_END);
    Press(VK_LEFT, MK_SHIFT);
    Press(VK_LEFT, MK_SHIFT);
    EXPECT_EQ(Selection(), std::make_pair(9, 11));
    // Back past the anchor: the selection turns to the other side.
    for (int i = 0; i < 3; ++i)
        Press(VK_RIGHT, MK_SHIFT);
    // From caret 9 the three Shift+Right moves go 10, 11 and then stay at 11, the end of the text.
    // The selection therefore ends up empty at the anchor.
    EXPECT_EQ(Selection(), std::make_pair(11, 11));
    // Shift+Home moves the caret to 0 with the anchor still at 11; GetSel reports the smaller end
    // first.
    Press(VK_HOME, MK_SHIFT);
    EXPECT_EQ(Selection(), std::make_pair(0, 11));
    // Without Shift an arrow collapses the selection at its side.
    Press(VK_RIGHT);
    EXPECT_EQ(Selection(), std::make_pair(11, 11));
}

TEST_F(EditInputTest, TheMouseSetsTheCaretAndDragsOrShiftClicksASelection)
{
    // Builds the lParam of a mouse message at column x and row 5, which lies inside the
    // 20-pixel-high edit.
    const auto at = [](int x) { return MAKELPARAM(static_cast<WORD>(x), 5); };
    // The focus starts on `other`, so the check after the click shows that the click itself moves
    // the focus into `edit`.
    other.SetFocus();
    // At 8 pixels a character, x = 17 falls in character 2 (pixels 16 to 23), so the caret goes to
    // 2.
    edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(17));
    EXPECT_TRUE(CWnd::GetFocus() == &edit);
    EXPECT_EQ(Selection(), std::make_pair(2, 2));
    // A move with the button held extends from anchor 2 to x = 43, which is character 5 (43 / 8 =
    // 5.375).
    edit.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, at(43));
    EXPECT_EQ(Selection(), std::make_pair(2, 5));
    edit.SendMessage(WM_LBUTTONUP, 0, at(43));
    // Once the button is up, a move without MK_LBUTTON leaves the selection at (2, 5).
    edit.SendMessage(WM_MOUSEMOVE, 0, at(80));
    EXPECT_EQ(Selection(), std::make_pair(2, 5));
    // A Shift+click far past the text is clamped to the length 11 and extends from anchor 2.
    edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, at(1000));
    EXPECT_EQ(Selection(), std::make_pair(2, 11));
    // x = 60 is character 7, inside "world" (6 to 11), so the double click selects that whole
    // word.
    edit.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at(60));
    EXPECT_EQ(Selection(), std::make_pair(6, 11));
}

TEST_F(EditInputTest, CopyCutAndPasteGoThroughTheClipboard)
{
    edit.SetSel(0, 5);
    // Copying puts the selection on the clipboard without marking the edit modified. The cut below
    // does set that flag.
    edit.SendMessage(WM_COPY);
    EXPECT_EQ(GetClipboardText(), std::optional<std::string>("hello"));
    EXPECT_FALSE(edit.GetModify());
    edit.SetSel(5, 11);
    edit.SendMessage(WM_CUT);
    EXPECT_EQ(edit.GetWindowText(), "hello");
    EXPECT_TRUE(edit.GetModify());
    EXPECT_EQ(GetClipboardText(), std::optional<std::string>(" world"));
    // The paste goes to `other` by message, although `other` does not hold the focus.
    other.SendMessage(WM_PASTE);
    EXPECT_EQ(other.GetWindowText(), " world");
    // The keys of the edit itself do the same.
    edit.SetFocus();
    // (0, -1) selects the whole text, which after the cut is "hello".
    edit.SetSel(0, -1);
    Press('C', MK_CONTROL);
    EXPECT_EQ(GetClipboardText(), std::optional<std::string>("hello"));
    Press(VK_END);
    // Shift+Insert and Ctrl+V each paste "hello" at the end, so the text grows from one "hello" to
    // three.
    Press(VK_INSERT, MK_SHIFT);
    Press('V', MK_CONTROL);
    EXPECT_EQ(edit.GetWindowText(), "hellohellohello");
    edit.SetSel(0, 5);
    // Shift+Delete cuts the first five characters and leaves the selection empty.
    Press(VK_DELETE, MK_SHIFT);
    EXPECT_EQ(edit.GetWindowText(), "hellohello");
    // With nothing selected, Ctrl+X has nothing to cut and the text stays the same.
    Press('X', MK_CONTROL);
    EXPECT_EQ(edit.GetWindowText(), "hellohello");
}

TEST_F(EditInputTest, PasteKeepsTheEditsRules)
{
    SetClipboardText("line one\r\nline two");
    edit.SetWindowText("");
    // This edit has no ES_MULTILINE, so the paste keeps only the text before the first line break.
    edit.SendMessage(WM_PASTE);
    EXPECT_EQ(edit.GetWindowText(), "line one");
    edit.SetWindowText("ab");
    // With a limit of 5 and "ab" already there, only 3 pasted characters fit: "lin" goes in at 2,
    // giving "ablin".
    edit.SetLimitText(5);
    edit.SetSel(2, 2);
    edit.SendMessage(WM_PASTE);
    EXPECT_EQ(edit.GetWindowText(), "ablin");
    // A read-only edit refuses both paste and cut, even with everything selected.
    edit.SetReadOnly(TRUE);
    edit.SetSel(0, -1);
    edit.SendMessage(WM_PASTE);
    edit.SendMessage(WM_CUT);
    EXPECT_EQ(edit.GetWindowText(), "ablin");
    // A password edit copies nothing: the clipboard still holds the two-line text put there at the
    // start of this test.
    CEdit password;
    ASSERT_TRUE(password.Create(WS_CHILD | WS_VISIBLE | ES_PASSWORD, RECT{0, 60, 100, 80}, &parent, 3));
    password.SetWindowText("secret");
    password.SetSel(0, -1);
    password.SendMessage(WM_COPY);
    EXPECT_EQ(GetClipboardText(), std::optional<std::string>("line one\r\nline two"));
}

// A desktop's clipboard may hold a text that code page 1252 cannot hold: the paste is refused
// with a beep, as a character the edit does not take, and the edit keeps its text. An empty
// clipboard pastes nothing, without a word.
TEST_F(EditInputTest, AClipboardTextTheModelCannotKeepIsNotPasted)
{
    // A store that offers no text yet reports holding text the model cannot keep. This is the case
    // the paste must refuse with a beep.
    class NotKept : public ClipboardStore {
    public:
        std::optional<std::string> GetText() const override { return std::nullopt; }
        void SetText(const std::string&) override {}
        bool HoldsTextNotKept() const override { return true; }
    };
    BeepRecorder beeps;
    Windows().SetClipboard(std::make_unique<NotKept>());
    edit.SetSel(6, 6);
    // Three paste routes are tried (the message, Ctrl+V and Shift+Insert), and each one beeps
    // once, making three beeps.
    edit.SendMessage(WM_PASTE);
    Press('V', MK_CONTROL);
    Press(VK_INSERT, MK_SHIFT);
    EXPECT_EQ(edit.GetWindowText(), "hello world");
    EXPECT_FALSE(edit.GetModify());
    EXPECT_EQ(beeps.Beeps().size(), 3u);
    // With the store removed, a further paste leaves the text alone and adds no fourth beep.
    Windows().SetClipboard(nullptr);
    edit.SendMessage(WM_PASTE);
    EXPECT_EQ(edit.GetWindowText(), "hello world");
    EXPECT_EQ(beeps.Beeps().size(), 3u);
}

TEST_F(EditInputTest, ADisplayDriverCanPutItsOwnClipboardBehindTheModel)
{
    // A store that writes through a pointer to a string the test owns. SetText prefixes "desktop:"
    // so the test can see that a copy went through this store.
    class Desktop : public ClipboardStore {
    public:
        std::string* shared;
        explicit Desktop(std::string* text) : shared(text) {}
        std::optional<std::string> GetText() const override { return *shared; }
        void SetText(const std::string& text) override { *shared = "desktop:" + text; }
    };
    std::string desktop = "from outside";
    Windows().SetClipboard(std::make_unique<Desktop>(&desktop));
    edit.SetSel(0, -1);
    // The paste reads the store's text and replaces the whole selection with it.
    edit.SendMessage(WM_PASTE);
    EXPECT_EQ(edit.GetWindowText(), "from outside");
    edit.SetSel(0, 4);
    edit.SendMessage(WM_COPY);
    EXPECT_EQ(desktop, "desktop:from");
    // After Reset the clipboard reads as empty, so the installed store is not kept.
    Windows().Reset();
    EXPECT_EQ(GetClipboardText(), std::nullopt);
}

// Fixture for the tree tests: Display, with children Modes (which holds Timing) and Panel, plus
// Power at the top level. All items start collapsed.
class TreeInputTest : public WindowTest {
protected:
    // The tree's parent logs the code and action of each notification it receives, in order. The
    // tests compare this log to check both which notices came and their order.
    struct Parent : CWnd {
        std::vector<std::pair<UINT, UINT>> notes; // code, action
        BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT*) override
        {
            // The cast treats every notice reaching this parent as an NMTREEVIEW; the tree is the
            // parent's only child here.
            const auto* tree = reinterpret_cast<const NMTREEVIEW*>(lParam);
            notes.emplace_back(tree->hdr.code, tree->action);
            return TRUE;
        }
    } parent;
    CTreeCtrl tree;
    HTREEITEM display = nullptr, modes = nullptr, panel = nullptr, timing = nullptr, power = nullptr;

    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(parent.Create(nullptr, "p", WS_VISIBLE, RECT{0, 0, 300, 300}, nullptr, 0));
        // TVS_HASBUTTONS gives the expand buttons that the click test hits at the left of a row.
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, RECT{0, 0, 200, 200}, &parent, 5));
        display = tree.InsertItem("Display");
        modes = tree.InsertItem("Modes", display);
        timing = tree.InsertItem("Timing", modes);
        panel = tree.InsertItem("Panel", display);
        power = tree.InsertItem("Power");
    }
    std::string Selected() const { return tree.GetItemText(tree.GetSelectedItem()); }
    // Reads only the TVIS_EXPANDED bit of the item's state.
    bool Expanded(HTREEITEM item) const { return TreeItemState(tree, item, TVIS_EXPANDED) != 0; }
};

TEST_F(TreeInputTest, KeysMoveThroughTheShownItemsAndExpandOrCollapse)
{
    tree.SetFocus();
    // Nothing is selected at first, so Down selects the first shown item.
    ASSERT_TRUE(UserPressKey(VK_DOWN));
    EXPECT_EQ(Selected(), "Display");
    ASSERT_TRUE(UserPressKey(VK_DOWN));
    EXPECT_EQ(Selected(), "Power"); // Display's children are not shown
    ASSERT_TRUE(UserPressKey(VK_UP));
    // Up returns to Display, and Right on a collapsed item expands it without moving the
    // selection.
    ASSERT_TRUE(UserPressKey(VK_RIGHT));
    EXPECT_TRUE(Expanded(display));
    // Right on an item that is already expanded moves to its first child.
    ASSERT_TRUE(UserPressKey(VK_RIGHT));
    EXPECT_EQ(Selected(), "Modes");
    ASSERT_TRUE(UserPressKey(VK_END));
    EXPECT_EQ(Selected(), "Power");
    // Modes is still collapsed, so the item shown above Power is Panel and Timing stays hidden.
    ASSERT_TRUE(UserPressKey(VK_UP));
    EXPECT_EQ(Selected(), "Panel");
    // Left on a child moves to its parent; a second Left collapses the parent.
    ASSERT_TRUE(UserPressKey(VK_LEFT));
    EXPECT_EQ(Selected(), "Display");
    ASSERT_TRUE(UserPressKey(VK_LEFT));
    EXPECT_FALSE(Expanded(display));
    EXPECT_EQ(parent.notes.back(), std::make_pair(TVN_ITEMEXPANDED, TVE_COLLAPSE));
    // Every selection the keys made was announced as by the keyboard.
    EXPECT_NE(std::find(parent.notes.begin(), parent.notes.end(), std::make_pair(TVN_SELCHANGED, TVC_BYKEYBOARD)),
              parent.notes.end());
    // The number pad's + expands and - collapses, the selection staying where it is; each
    // goes through the tree's notices.
    parent.notes.clear();
    ASSERT_TRUE(UserPressKey(VK_ADD));
    EXPECT_TRUE(Expanded(display));
    // A second + on an item that is already expanded sends no notice, so the log holds just two
    // pairs, not three.
    ASSERT_TRUE(UserPressKey(VK_ADD));
    ASSERT_TRUE(UserPressKey(VK_SUBTRACT));
    EXPECT_FALSE(Expanded(display));
    EXPECT_EQ(Selected(), "Display");
    EXPECT_EQ(parent.notes, (std::vector<std::pair<UINT, UINT>>{{TVN_ITEMEXPANDING, TVE_EXPAND},
                                                                 {TVN_ITEMEXPANDED, TVE_EXPAND},
                                                                 {TVN_ITEMEXPANDING, TVE_COLLAPSE},
                                                                 {TVN_ITEMEXPANDED, TVE_COLLAPSE}}));
}

TEST_F(TreeInputTest, ClicksOnTheButtonExpandAndOnTheTextSelect)
{
    // Row 0 is Display: its button lies in the first 19 pixels.
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 8));
    // The button click expands Display but selects nothing, while still taking the focus.
    EXPECT_TRUE(Expanded(display));
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    EXPECT_TRUE(CWnd::GetFocus() == &tree);
    RECT row;
    // With Modes collapsed, the shown rows are Display, Modes and Panel, so Panel's row starts at
    // 2 row heights.
    ASSERT_TRUE(TreeItemRow(tree, panel, row, TRUE));
    EXPECT_EQ(row.top, 2 * CTreeCtrl::RowHeight);
    EXPECT_EQ(row.left, 2 * CTreeCtrl::Indent);
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(row.left + 3, row.top + 3));
    EXPECT_EQ(Selected(), "Panel");
    EXPECT_EQ(parent.notes.back(), std::make_pair(TVN_SELCHANGED, TVC_BYMOUSE));
    // Timing's parent Modes is collapsed, so Timing has no row.
    EXPECT_FALSE(TreeItemRow(tree, timing, row, TRUE));
    // Collapsing the branch of the selection selects its top.
    tree.Expand(display, TVE_COLLAPSE);
    EXPECT_EQ(Selected(), "Display");
    // x = 40 lies past the button, on Display's row; the double click there expands it again.
    tree.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(40, 8));
    EXPECT_TRUE(Expanded(display));
}

// Items are inserted collapsed; a selection made in code is shown: the collapsed items above
// it are expanded from the top down, each announced, so that the keys go on from there.
TEST_F(TreeInputTest, ASelectionInCodeExpandsTheItemsAboveIt)
{
    EXPECT_FALSE(Expanded(display));
    EXPECT_FALSE(Expanded(modes));
    // Selecting Timing expands Display and then Modes, top down, before the selection notice.
    ASSERT_TRUE(tree.SelectItem(timing));
    EXPECT_TRUE(Expanded(display));
    EXPECT_TRUE(Expanded(modes));
    EXPECT_EQ(parent.notes, (std::vector<std::pair<UINT, UINT>>{{TVN_ITEMEXPANDING, TVE_EXPAND},
                                                                 {TVN_ITEMEXPANDED, TVE_EXPAND},
                                                                 {TVN_ITEMEXPANDING, TVE_EXPAND},
                                                                 {TVN_ITEMEXPANDED, TVE_EXPAND},
                                                                 {TVN_SELCHANGED, TVC_UNKNOWN}}));
    RECT row;
    // Timing now has a shown row.
    EXPECT_TRUE(TreeItemRow(tree, timing, row, TRUE));
    tree.SetFocus();
    // Down goes from Timing to the next shown item, Panel.
    ASSERT_TRUE(UserPressKey(VK_DOWN));
    EXPECT_EQ(Selected(), "Panel");
}

TEST_F(TreeInputTest, StepsPickATreeItemByItsPath)
{
    // The script finds the tree by its id 5 and picks two paths. The second is written in lower
    // case and is still found.
    StepAnswerer steps("find id 5\npick \"Display/Modes/Timing\"\npick \"display/panel\"\n");
    {
        // While `answerer` is in scope, the modal loop on the parent is answered by the steps.
        ScopedUserAnswerer answerer(steps);
        Windows().RunModalLoop(parent, 0);
    }
    EXPECT_TRUE(steps.Failures().empty());
    EXPECT_EQ(Selected(), "Panel");
    // Modes stays expanded after the selection moves on to Panel.
    EXPECT_TRUE(Expanded(modes));
    StepAnswerer wrong("find id 5\npick \"Display/Nothing\"\n");
    // This answerer stays installed until the end of the test.
    ScopedUserAnswerer answerer(wrong);
    Windows().RunModalLoop(parent, 0);
    ASSERT_EQ(wrong.Failures().size(), 1u);
}

TEST_F(WindowTest, StepsPickAGridCellAndCheckAComboBoxSelection)
{
    // The grid's window class is registered before a window of that class is made.
    RegisterFlexGridClass();
    CWnd dialog;
    ASSERT_TRUE(dialog.Create(nullptr, "d", WS_VISIBLE, RECT{0, 0, 400, 400}, nullptr, 0));
    CWnd grid;
    ASSERT_TRUE(grid.Create("MSFlexGrid", "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 50}, &dialog, 7));
    FlexGridControl* control = FlexGridOf(grid);
    // 10 rows and 3 columns, so cell (8, 2) exists.
    control->SetRows(10);
    control->SetCols(3);
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, RECT{0, 60, 100, 200}, &dialog, 8));
    combo.AddString("Red");
    combo.AddString("Blue");
    combo.SetCurSel(1);
    // The script picks cell (8, 2) in the grid (id 7), then finds the combo box (id 8) and checks
    // that "Blue", set as the current selection, is selected.
    StepAnswerer steps("find id 7\npick cell 8 2\nfind id 8\nexpect selected \"Blue\"\n");
    {
        ScopedUserAnswerer answerer(steps);
        Windows().RunModalLoop(dialog, 0);
    }
    // gtest evaluates the streamed message only when the check fails, so front() is called only
    // when there is a failure to read.
    EXPECT_TRUE(steps.Failures().empty()) << steps.Failures().front();
    control = FlexGridOf(grid);
    EXPECT_EQ(control->Row(), 8);
    EXPECT_EQ(control->Col(), 2);
    // TopRow past 1 shows that picking row 8 scrolled the 50-pixel-high grid.
    EXPECT_GT(control->TopRow(), 1);
    // Picking row 0 counts as one failure.
    StepAnswerer wrong("find id 7\npick cell 0 1\n");
    ScopedUserAnswerer answerer(wrong);
    Windows().RunModalLoop(dialog, 0);
    EXPECT_EQ(wrong.Failures().size(), 1u);
}
} // namespace

namespace {
// The parent sees its children's mouse messages before they do, as a view does for its tips.
class WatchingWnd : public RecordingWnd {
public:
    using RecordingWnd::RecordingWnd;
    std::vector<std::pair<UINT, HWND>> seen;
    // Logs each message and its target window, then returns FALSE so the message still goes on to
    // the child.
    BOOL PreTranslateMessage(MSG* message) override
    {
        seen.emplace_back(message->message, message->hwnd);
        return FALSE;
    }
};
} // namespace

TEST_F(WindowTest, TheMouseLeavesTheWindowItWasOverBeforeItMovesOverAnother)
{
    // All windows write into one log, so it keeps the order of messages across windows.
    std::vector<Received> log;
    WatchingWnd top("top", log);
    ASSERT_TRUE(top.Create(nullptr, "top", WS_POPUP | WS_VISIBLE, Rect(0, 0, 200, 100), nullptr, 0));
    RecordingWnd a("a", log);
    RecordingWnd b("b", log);
    ASSERT_TRUE(a.Create(nullptr, "", WS_CHILD | WS_VISIBLE, Rect(0, 0, 50, 50), &top, 1));
    ASSERT_TRUE(b.Create(nullptr, "", WS_CHILD | WS_VISIBLE, Rect(60, 0, 50, 50), &top, 2));
    // Keeps only the mouse moves and leaves from the log, labelled by window, then clears the log
    // so each call sees only what came since the last one.
    auto mouse = [&] {
        std::vector<std::string> got;
        for (const Received& r : log)
            if (r.message == WM_MOUSEMOVE || r.message == WM_MOUSELEAVE)
                got.push_back(r.who + (r.message == WM_MOUSEMOVE ? " move" : " leave"));
        log.clear();
        return got;
    };
    EXPECT_TRUE(UserMoveMouseAt(a, POINT{3, 4}));
    EXPECT_TRUE(UserMoveMouseAt(a, POINT{5, 6}));
    EXPECT_EQ(mouse(), (std::vector<std::string>{"a move", "a move"}));
    // Moving onto b first sends a leave to a, then the move to b.
    EXPECT_TRUE(UserMoveMouseAt(b, POINT{1, 1}));
    EXPECT_EQ(mouse(), (std::vector<std::string>{"a leave", "b move"}));
    // Leaving a window the mouse is not over sends nothing; leaving the one it is over does.
    UserMouseLeave(a);
    EXPECT_TRUE(mouse().empty());
    UserMouseLeave(b);
    EXPECT_EQ(mouse(), (std::vector<std::string>{"b leave"}));
    // The parent saw each of them first.
    const std::vector<std::pair<UINT, HWND>> expected{{WM_MOUSEMOVE, a.m_hWnd},  {WM_MOUSEMOVE, a.m_hWnd},
                                                      {WM_MOUSELEAVE, a.m_hWnd}, {WM_MOUSEMOVE, b.m_hWnd},
                                                      {WM_MOUSELEAVE, b.m_hWnd}};
    EXPECT_EQ(top.seen, expected);
    // A disabled window is not reached.
    b.EnableWindow(FALSE);
    // The move onto the disabled b returns false and sends nothing to any window.
    EXPECT_FALSE(UserMoveMouseAt(b, POINT{1, 1}));
    EXPECT_TRUE(mouse().empty());
}
