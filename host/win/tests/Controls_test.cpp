/*
 * Drives the standard controls through simulated user input and through calls in code, then checks
 * their state and the notifications their parent receives. Every control is a child of the
 * fixture's NotifiedParent, which logs each WM_COMMAND as an (ID, code) pair. Noted searches that
 * log in any order; tests that care about order compare the whole vector. A rule checked again and
 * again: what the user changes is notified, and what code changes is silent. The last test checks
 * the bytes of a bitmap file built from a resource.
 */
#include "WindowTest.h"

#include "base/ByteOrder.h"
#include "host/win/Button.h"
#include "host/win/ComboBox.h"
#include "host/win/Edit.h"
#include "host/win/ListBox.h"
#include "host/win/Icon.h"
#include "host/win/Static.h"
#include "host/win/UserInput.h"

namespace {
// A parent that records the notifications of its controls.
class NotifiedParent : public CWnd {
public:
    // Control ID and notification code, in arrival order.
    std::vector<std::pair<int, WORD>> notes;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        // WM_COMMAND packs the control ID in the low word of wParam and the code in the high word.
        // TRUE makes WindowProc answer 0 without calling DefWindowProc.
        notes.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
};

class Controls : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A null class name gives a plain parent window. A failure aborts the test before any
        // control is made.
        ASSERT_TRUE(parent.Create(nullptr, "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(0, 0, 300, 300), nullptr, 0));
    }
    bool Noted(int id, WORD code) const
    {
        return std::find(parent.notes.begin(), parent.notes.end(), std::make_pair(id, code)) != parent.notes.end();
    }
    NotifiedParent parent;
};
} // namespace

TEST_F(Controls, EditModifiedFlagIsSetByTypingAndClearedBySetWindowText)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, Rect(0, 0, 100, 20), &parent, 10));
    edit.SetWindowText("0x12");
    EXPECT_FALSE(edit.GetModify());
    // With false, the text goes in at the caret, which stood at the start. With true (below) it
    // replaces the whole text.
    ASSERT_TRUE(UserTypeText(edit, "34", false));
    EXPECT_TRUE(edit.GetModify());
    EXPECT_EQ(edit.GetWindowText(), "340x12"); // the caret stood at the start
    EXPECT_TRUE(Noted(10, EN_CHANGE));
    edit.SetWindowText("0x99");
    EXPECT_FALSE(edit.GetModify());
    ASSERT_TRUE(UserTypeText(edit, "7", true));
    EXPECT_EQ(edit.GetWindowText(), "7");
    // Clearing the modified flag in code needs no typing.
    edit.SetModify(FALSE);
    EXPECT_FALSE(edit.GetModify());
}

TEST_F(Controls, EditTextLimitRefusesTypingButNotTextSetInCode)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, Rect(0, 0, 100, 20), &parent, 11));
    // The limit of 5 keeps the first five typed characters and reports EN_MAXTEXT. Text set in
    // code is not cut: the sentence below is 23 characters.
    edit.LimitText(5);
    EXPECT_EQ(edit.GetLimitText(), 5u);
    UserTypeText(edit, "1234567", true);
    EXPECT_EQ(edit.GetWindowText(), "12345");
    EXPECT_TRUE(Noted(11, EN_MAXTEXT));
    edit.SetWindowText("a text longer than five");
    EXPECT_EQ(edit.GetWindowTextLength(), 23);
}

TEST_F(Controls, EditEditingKeysAndFocusNotifications)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_NUMBER, Rect(0, 0, 100, 20), &parent, 12));
    // ES_NUMBER drops the 'a'. Typing into the edit first gives it the focus, hence EN_SETFOCUS.
    UserTypeText(edit, "12a3", true);
    EXPECT_EQ(edit.GetWindowText(), "123"); // digits only
    EXPECT_TRUE(Noted(12, EN_SETFOCUS));
    // Backspace deletes before the caret at the end, giving "12". Home then Delete removes the
    // '1'.
    UserPressKey(VK_BACK);
    EXPECT_EQ(edit.GetWindowText(), "12");
    UserPressKey(VK_HOME);
    UserPressKey(VK_DELETE);
    EXPECT_EQ(edit.GetWindowText(), "2");
    parent.SetFocus();
    EXPECT_TRUE(Noted(12, EN_KILLFOCUS));
}

TEST_F(Controls, ComboSelectionSetInCodeSendsNoNotification)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, Rect(0, 0, 100, 200), &parent, 20));
    // Without CBS_SORT each string is appended and AddString returns its index: 0, 1, 2.
    EXPECT_EQ(combo.AddString("One"), 0);
    EXPECT_EQ(combo.AddString("Two"), 1);
    EXPECT_EQ(combo.AddString("Three"), 2);
    combo.SetItemData(1, 0x22);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.SetCurSel(1), 1);
    EXPECT_TRUE(parent.notes.empty());
    EXPECT_EQ(combo.GetWindowText(), "Two");
    EXPECT_EQ(combo.GetItemData(combo.GetCurSel()), 0x22u);
    // An index out of range answers CB_ERR and also leaves nothing selected.
    EXPECT_EQ(combo.SetCurSel(7), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    // A start of -1 searches from the first item. The prefix "th" matches "Three" at 2, regardless
    // of case.
    EXPECT_EQ(combo.SelectString(-1, "th"), 2);
    EXPECT_TRUE(parent.notes.empty());

    // Picking as the user sends the drop-down, selection-change and close-up codes, and leaves the
    // list closed.
    ASSERT_TRUE(UserPickItem(combo, 0));
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_TRUE(Noted(20, CBN_DROPDOWN));
    EXPECT_TRUE(Noted(20, CBN_SELCHANGE));
    EXPECT_TRUE(Noted(20, CBN_CLOSEUP));
    EXPECT_FALSE(combo.GetDroppedState());
}

TEST_F(Controls, ComboItemsAndTheirErrors)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, Rect(0, 0, 100, 200), &parent, 21));
    combo.AddString("beta");
    combo.AddString("Alpha");
    combo.AddString("gamma");
    std::string text;
    combo.GetLBText(0, text);
    // CBS_SORT orders the strings regardless of case: Alpha 0, beta 1, gamma 2.
    EXPECT_EQ(text, "Alpha");
    EXPECT_EQ(combo.GetLBTextLen(5), CB_ERR);
    EXPECT_EQ(static_cast<LRESULT>(combo.GetItemData(5)), CB_ERR);
    EXPECT_EQ(combo.SetItemData(-1, 1), CB_ERR);
    // The exact match ignores case, so "BETA" finds "beta" at 1.
    EXPECT_EQ(combo.FindStringExact(-1, "BETA"), 1);
    // The search starts after item 1. "gamma" does not match, so it wraps round to "Alpha" at 0.
    EXPECT_EQ(combo.FindString(1, "a"), 0); // wraps past the end
    EXPECT_EQ(combo.FindString(-1, "z"), CB_ERR);
    combo.SetCurSel(2);
    // DeleteString answers the count left. The selected "gamma" moves from 2 to 1.
    EXPECT_EQ(combo.DeleteString(0), 2);
    EXPECT_EQ(combo.GetCurSel(), 1); // follows its item
    combo.DeleteString(1);
    // Deleting the selected item leaves nothing selected.
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.DeleteString(4), CB_ERR);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
}

TEST_F(Controls, ComboKeyboardChangesTheSelectionAsTheUser)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, Rect(0, 0, 100, 200), &parent, 22));
    combo.AddString("One");
    combo.AddString("Two");
    combo.SetCurSel(0);
    combo.SetFocus();
    // Down moves the selection from 0 to 1 and notifies, just as a pick would.
    UserPressKey(VK_DOWN);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_TRUE(Noted(22, CBN_SELCHANGE));
    parent.notes.clear();
    // At the last item Down moves nothing and sends nothing.
    UserPressKey(VK_DOWN); // at the end: nothing
    EXPECT_FALSE(Noted(22, CBN_SELCHANGE));
}

// F4, Alt+Down and Alt+Up open the list and close it again; none of them changes the current
// item (plain Down does), and a key with Alt types nothing into the box.
TEST_F(Controls, ComboListOpensAndClosesFromTheKeyboardKeepingTheCurrentItem)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, Rect(0, 0, 100, 200), &parent, 23));
    for (const char* item : {"One", "Two", "Three"})
        combo.AddString(item);
    combo.SetCurSel(1);
    combo.SetFocus();
    const struct {
        UINT key;
        UINT modifiers;
    } toggles[] = {{VK_F4, 0}, {VK_DOWN, MK_ALT}, {VK_UP, MK_ALT}};
    // All nine pairs of the three toggle keys. Each opening sends only the drop-down code; each
    // closing adds SELENDOK and CLOSEUP in that order.
    for (const auto& open : toggles) {
        for (const auto& close : toggles) {
            SCOPED_TRACE(testing::Message() << "open " << open.key << "/" << open.modifiers << ", close " << close.key
                                            << "/" << close.modifiers);
            parent.notes.clear();
            ASSERT_TRUE(UserPressKey(open.key, open.modifiers));
            EXPECT_TRUE(combo.GetDroppedState());
            EXPECT_EQ(parent.notes, (std::vector<std::pair<int, WORD>>{{23, CBN_DROPDOWN}}));
            ASSERT_TRUE(UserPressKey(close.key, close.modifiers));
            EXPECT_FALSE(combo.GetDroppedState());
            EXPECT_EQ(parent.notes,
                      (std::vector<std::pair<int, WORD>>{{23, CBN_DROPDOWN}, {23, CBN_SELENDOK}, {23, CBN_CLOSEUP}}));
            EXPECT_EQ(combo.GetCurSel(), 1);
        }
    }
    // Alt with a letter neither picks by it nor opens the list.
    parent.notes.clear();
    ASSERT_TRUE(UserPressKey('T', MK_ALT));
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_TRUE(parent.notes.empty());
    // Open, Down moves the current item, Escape closes as a cancel.
    ASSERT_TRUE(UserPressKey(VK_F4));
    ASSERT_TRUE(UserPressKey(VK_DOWN));
    EXPECT_EQ(combo.GetCurSel(), 2);
    parent.notes.clear();
    // Escape ends with SELENDCANCEL instead of SELENDOK, followed by CLOSEUP.
    ASSERT_TRUE(UserPressKey(VK_ESCAPE));
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(parent.notes, (std::vector<std::pair<int, WORD>>{{23, CBN_SELENDCANCEL}, {23, CBN_CLOSEUP}}));
}

TEST_F(Controls, ListBoxNotifiesOnlyWithNotifyStyle)
{
    CListBox quiet, notify;
    // The list without LBS_NOTIFY still changes its selection when picked, but never tells its
    // parent.
    ASSERT_TRUE(quiet.Create(WS_CHILD | WS_VISIBLE, Rect(0, 0, 100, 100), &parent, 30));
    ASSERT_TRUE(notify.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, Rect(0, 100, 100, 100), &parent, 31));
    for (CListBox* list : {&quiet, &notify}) {
        list->AddString("a");
        list->AddString("b");
        list->SetCurSel(0);
        ASSERT_TRUE(UserPickItem(*list, 1));
        EXPECT_EQ(list->GetCurSel(), 1);
    }
    EXPECT_FALSE(Noted(30, LBN_SELCHANGE));
    EXPECT_TRUE(Noted(31, LBN_SELCHANGE));
    UserDoubleClick(notify);
    EXPECT_TRUE(Noted(31, LBN_DBLCLK));
    // Inserting at 0 shifts the selected "b" from 1 to 2.
    EXPECT_EQ(notify.InsertString(0, "first"), 0);
    EXPECT_EQ(notify.GetCurSel(), 2);
    std::string text;
    notify.GetText(0, text);
    EXPECT_EQ(text, "first");
    // Index 9 lies past the three items, so LB_ERR.
    EXPECT_EQ(notify.InsertString(9, "x"), LB_ERR);
}

TEST_F(Controls, ButtonsAndCheckBoxes)
{
    CButton push, check, plain;
    ASSERT_TRUE(push.Create("Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, Rect(0, 0, 50, 20), &parent, 40));
    ASSERT_TRUE(check.Create("Isoch", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, Rect(0, 30, 50, 20), &parent, 41));
    ASSERT_TRUE(plain.Create("Manual", WS_CHILD | WS_VISIBLE | BS_CHECKBOX, Rect(0, 60, 50, 20), &parent, 42));
    // A click notifies and moves the focus to the button.
    ASSERT_TRUE(UserClick(push));
    EXPECT_TRUE(Noted(40, BN_CLICKED));
    EXPECT_EQ(GetFocus(), push.m_hWnd);
    UserClick(check);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    EXPECT_TRUE(Noted(41, BN_CLICKED));
    // Space toggles the check box the click made focused, back to unchecked.
    UserPressKey(VK_SPACE);
    EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);
    UserClick(plain); // not automatic: the program decides
    EXPECT_EQ(plain.GetCheck(), BST_UNCHECKED);
    parent.notes.clear();
    check.SetCheck(BST_CHECKED); // in code: silent
    // The parent reads the same state through the button's ID, 41.
    EXPECT_EQ(parent.IsDlgButtonChecked(41), 1u);
    EXPECT_TRUE(parent.notes.empty());
    push.EnableWindow(FALSE);
    // A disabled button refuses the click and notifies nothing.
    EXPECT_FALSE(UserClick(push));
    EXPECT_TRUE(parent.notes.empty());
}

TEST_F(Controls, StaticWithoutNotifyLetsTheMouseThroughToItsParent)
{
    std::vector<Received> log;
    RecordingWnd label("label", log), notifying("notifying", log);
    // Both are recording windows of the "Static" class, so they log the messages that reach them.
    ASSERT_TRUE(label.Create("Static", "Label", WS_CHILD | WS_VISIBLE, Rect(0, 0, 50, 20), &parent, 50));
    ASSERT_TRUE(notifying.Create("Static", "Notes", WS_CHILD | WS_VISIBLE | SS_NOTIFY, Rect(0, 30, 50, 20), &parent, 51));
    UserClick(label);
    // Without SS_NOTIFY the label gets none of the mouse messages; they go through to its parent.
    EXPECT_TRUE(label.Messages(WM_MOUSEMOVE, WM_LBUTTONUP).empty());
    UserClick(notifying, MK_CONTROL);
    ASSERT_EQ(notifying.Messages(WM_LBUTTONDOWN, WM_LBUTTONDOWN).size(), 1u);
    auto down = std::find_if(log.begin(), log.end(), [](const Received& r) { return r.message == WM_LBUTTONDOWN; });
    // The Ctrl modifier of the click shows in the button-down message's wParam.
    EXPECT_TRUE(down->wParam & MK_CONTROL);
    EXPECT_TRUE(Noted(51, STN_CLICKED));
}

TEST_F(Controls, PictureStaticsShowTheImageTheirTextNames)
{
    const HBITMAP picture = LoadBitmap(nullptr, MAKEINTRESOURCE(5));
    const HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(6));
    ASSERT_TRUE(picture);
    ASSERT_TRUE(icon);
    const struct {
        DWORD style;
        const char* text;
        WPARAM type;
        const void* image;
    } cases[] = {
        {SS_BITMAP, "#5", IMAGE_BITMAP, picture},
        {SS_ICON, "#6", IMAGE_ICON, icon},
        {SS_BITMAP, "#6", IMAGE_BITMAP, nullptr}, // an icon is no bitmap
        {SS_BITMAP, "#99", IMAGE_BITMAP, nullptr},
        {SS_LEFT, "#5", IMAGE_BITMAP, nullptr}, // a text static shows its text
    };
    for (const auto& c : cases) {
        CStatic shown;
        ASSERT_TRUE(shown.Create(c.text, WS_CHILD | WS_VISIBLE | c.style, Rect(0, 0, 20, 20), &parent));
        EXPECT_EQ(reinterpret_cast<const void*>(shown.SendMessage(STM_GETIMAGE, c.type)), c.image)
            << c.text << " style " << c.style;
        EXPECT_EQ(shown.GetWindowText(), c.text);
    }
    CStatic later;
    ASSERT_TRUE(later.Create("", WS_CHILD | WS_VISIBLE | SS_BITMAP, Rect(0, 0, 20, 20), &parent));
    EXPECT_EQ(later.GetBitmap(), nullptr);
    // SetBitmap answers the image it replaced, none at first.
    EXPECT_EQ(later.SetBitmap(picture), nullptr);
    EXPECT_EQ(later.GetBitmap(), picture);
}

TEST(Bitmap, AResourceWithoutItsFileHeaderGetsOneThatFindsThePixels)
{
    const HBITMAP picture = LoadBitmap(nullptr, MAKEINTRESOURCE(5));
    ASSERT_TRUE(picture);
    const std::vector<std::uint8_t> file = BitmapFileBytes(picture);
    // The file is at least its 14-byte file header plus the 40-byte info header.
    ASSERT_GE(file.size(), 14u + 40u);
    // In the info header, after the file header, the width sits at offset 4 and the bits per pixel
    // at offset 14.
    EXPECT_EQ(ReadLe32(file, 14 + 4), 2u) << "width";
    EXPECT_EQ(ReadLe16(file, 14 + 14), 8u) << "bits per pixel";
    const std::uint32_t resourceSize = SizeofResource(nullptr, FindResource(nullptr, MAKEINTRESOURCE(5), RT_BITMAP));
    // Exactly one 14-byte header is added in front of the resource.
    ASSERT_EQ(file.size(), 14u + resourceSize);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(ReadLe32(file, 2), file.size());
    // The pixel offset skips both headers and a colour table of two 4-byte entries: 14 + 40 + 8 =
    // 62.
    EXPECT_EQ(ReadLe32(file, 10), 14u + 40u + 2u * 4u) << "after the header and the two colours";
    // No bitmap gives no bytes.
    EXPECT_TRUE(BitmapFileBytes(nullptr).empty());
}
