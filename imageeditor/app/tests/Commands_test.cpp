// The editor's commands as the user reaches them: the main window's menu 128 and the
// document window's 129, the editing commands enabled per pane, the Freeze Help check mark
// and the keys of the command table.
#include "ViewsTestSupport.h"

#include "host/win/Menu.h"
#include "host/win/ImageList.h"
#include "host/win/TreeCtrl.h"

#include <cstdio>
#include "host/win/UserInput.h"
#include "host/win/WindowApi.h"

namespace {
// Collects the texts of the menu's top-level items in order, with their & markers kept, so a whole
// menu bar can be compared with one vector.
std::vector<std::string> PopupTexts(HMENU menu)
{
    std::vector<std::string> texts;
    for (const MenuItem& item : menu->items)
        texts.push_back(item.text);
    return texts;
}

class CommandsTest : public ViewsTest {
protected:
    // Finds the item by opening the menu path. If the item is missing, it records a failure naming
    // the path and reads as disabled, so the caller's comparison fails instead of dereferencing
    // null.
    bool MenuEnabled(const char* path)
    {
        MenuItem* item = UserOpenMenuPath(main, path);
        EXPECT_NE(item, nullptr) << path;
        return item && item->enabled;
    }
    bool ButtonEnabled(UINT id)
    {
        // Runs the idle update first so the toolbar's enabled flags follow the current focus and
        // document before they are read.
        main.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        // CommandToIndex gives a negative index for an id that is not on the bar. The check
        // reports that case, and the id then reads as disabled.
        const int index = main.GetToolBar().CommandToIndex(id);
        EXPECT_GE(index, 0) << id;
        return index >= 0 && main.GetToolBar().GetButtons()[static_cast<std::size_t>(index)].enabled;
    }
};

// With no document the bar has three popups and Help offers Scripting... Opening a document gives
// six popups with Script Commands under Help instead, and closing it brings the first bar back.
TEST_F(CommandsTest, TheMainWindowShowsMenu128UntilADocumentWindowIsActiveThen129)
{
    EXPECT_EQ(PopupTexts(GetMenu(main)), (std::vector<std::string>{"&File", "&View", "&Help"}));
    // Paths are written both with and without the & markers, and both forms are expected to reach
    // the item.
    EXPECT_NE(UserOpenMenuPath(main, "Help/Scripting..."), nullptr);
    Open();
    EXPECT_EQ(PopupTexts(GetMenu(main)),
              (std::vector<std::string>{"&File", "&Edit", "&View", "&BIOS Settings", "&Window", "&Help"}));
    EXPECT_EQ(UserOpenMenuPath(main, "&File/Create an &MBI module...")->id, CZulDoc::ID_CREATE_MBI);
    EXPECT_EQ(UserOpenMenuPath(main, "Help/Script Commands")->id, CMainFrame::ID_HELP_SCRIPTING);
    EXPECT_EQ(UserOpenMenuPath(main, "Help/Scripting..."), nullptr);
    docTemplate->CloseDocument(doc);
    EXPECT_EQ(PopupTexts(GetMenu(main)), (std::vector<std::string>{"&File", "&View", "&Help"}));
}

// One row of the parameter table: the pane that gets focus and whether Copy, Cut and Paste should
// then be enabled. The name field becomes the test's suffix.
struct PaneCase {
    const char* name;
    int pane; // 0 page tree, 1 page view, 2 help pane
    bool copy;
    bool cut;
    bool paste;
};

class EditingCommands : public CommandsTest, public ::testing::WithParamInterface<PaneCase> {};

TEST_P(EditingCommands, AreEnabledByThePaneThatHasTheFocus)
{
    Open();
    const PaneCase& c = GetParam();
    // Any pane value other than 0 or 1 focuses the help pane.
    if (c.pane == 0)
        frame->GetTreeView().SetFocus();
    else if (c.pane == 1)
        frame->GetPageView().SetFocus();
    else
        frame->GetHelpView().SetFocus();
    EXPECT_EQ(MenuEnabled("Edit/Copy"), c.copy);
    EXPECT_EQ(MenuEnabled("Edit/Cut"), c.cut);
    EXPECT_EQ(MenuEnabled("Edit/Paste"), c.paste);
    // The toolbar must agree with the menu: 57634, 57635 and 57637 are compared with the copy, cut
    // and paste expectations in that order.
    EXPECT_EQ(ButtonEnabled(57634), c.copy);
    EXPECT_EQ(ButtonEnabled(57635), c.cut);
    EXPECT_EQ(ButtonEnabled(57637), c.paste);
}

// The page tree allows none of the three commands, the page view all three, and the help pane only
// Copy.
INSTANTIATE_TEST_SUITE_P(Panes, EditingCommands,
                         ::testing::Values(PaneCase{"PageTree", 0, false, false, false},
                                           PaneCase{"PageView", 1, true, true, true},
                                           PaneCase{"HelpPane", 2, true, false, false}),
                         [](const ::testing::TestParamInfo<PaneCase>& info) { return std::string(info.param.name); });

TEST_F(CommandsTest, WithoutADocumentWindowSaveAndTheEditingButtonsAreDisabled)
{
    for (UINT id : {57603u, 57634u, 57635u, 57637u})
        EXPECT_FALSE(ButtonEnabled(id)) << id;
    // Only the first and last ids of the toolbar order checked below stay enabled without a
    // document.
    EXPECT_TRUE(ButtonEnabled(57601));
    EXPECT_TRUE(ButtonEnabled(57664));
}

TEST_F(CommandsTest, TheToolBarHasTheSixButtonsWithSeparatorsAfterSaveAndPaste)
{
    const auto& buttons = main.GetToolBar().GetButtons();
    std::vector<UINT> ids;
    for (const ToolBarButton& button : buttons)
        ids.push_back(button.separator ? 0 : button.id);
    EXPECT_EQ(ids, (std::vector<UINT>{57601, 57603, 0, 57635, 57634, 57637, 0, 57664}));
    EXPECT_FALSE(main.GetToolBar().GetBitmap().empty());
    // Tooltip indexes count the separator slots too, so index 7 is the eighth entry, the last
    // button.
    EXPECT_EQ(main.GetToolBar().GetToolTipText(0), "Open");
    EXPECT_EQ(main.GetToolBar().GetToolTipText(7), "About Zul");
}

TEST_F(CommandsTest, TheBiosSettingsCommandsShowTheirPromptsInTheStatusBar)
{
    EXPECT_EQ(CFrameWnd::GetMessageString(406), "Save selected settings for the current document");
    EXPECT_EQ(CFrameWnd::GetMessageString(405), "Apply all settings to the current document");
    // Setting a message id puts that command's prompt into the status bar's first pane; the idle
    // message id restores Ready.
    main.SendMessage(WM_SETMESSAGESTRING, 404);
    EXPECT_EQ(StatusText(main), "Save all settings for the current document");
    main.SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(StatusText(main), "Ready");
}

TEST_F(CommandsTest, TheStatusBarSaysReadyWhenTheMessageLoopFirstRuns)
{
    // A separate local frame shows the status text before any message has run. It is destroyed at
    // the end of the test.
    CMainFrame fresh;
    ASSERT_TRUE(fresh.LoadFrame(CMainFrame::IDR_MAINFRAME));
    EXPECT_EQ(StatusText(fresh), "");
    // Ready appears only once the pending messages are handled, not at LoadFrame.
    Windows().DrainMessages();
    EXPECT_EQ(StatusText(fresh), "Ready");
    fresh.DestroyWindow();
}

TEST_F(CommandsTest, FreezeHelpCarriesItsCheckMark)
{
    Open();
    EXPECT_FALSE(UserOpenMenuPath(main, "View/Freeze Help")->checked);
    ASSERT_EQ(UserChooseMenuItem(main, "&View/&Freeze Help"), MenuChoice::Chosen);
    // Draining ensures the chosen command has been handled before the document state is read.
    DrainMessages();
    EXPECT_TRUE(doc->IsHelpFrozen());
    EXPECT_TRUE(FindMenuCommand(GetMenu(main), CZulDoc::ID_FREEZE_HELP)->checked);
    EXPECT_TRUE(UserOpenMenuPath(main, "View/Freeze Help")->checked);
    // Ctrl+click in the page view flips it back.
    ASSERT_TRUE(UserClick(frame->GetPageView(), MK_CONTROL));
    // The Ctrl+click clears both the frozen state and the menu's check without the menu being
    // opened.
    EXPECT_FALSE(doc->IsHelpFrozen());
    EXPECT_FALSE(FindMenuCommand(GetMenu(main), CZulDoc::ID_FREEZE_HELP)->checked);
}

TEST_F(CommandsTest, TabAndF6ReachThePanesThroughTheKeyTable)
{
    Open();
    frame->GetPageView().SetFocus();
    ASSERT_EQ(driver->rows.size(), 3u);
    // Focusing the page view passes focus on to its first row edit.
    ASSERT_TRUE(CWnd::GetFocus() == driver->rows[0].get());
    ASSERT_TRUE(UserPressKey(VK_TAB));
    EXPECT_TRUE(CWnd::GetFocus() == driver->rows[1].get());
    ASSERT_TRUE(UserPressKey(VK_TAB, MK_SHIFT));
    EXPECT_TRUE(CWnd::GetFocus() == driver->rows[0].get());
    // The first row stays empty, so the keys only moved focus.
    EXPECT_EQ(driver->rows[0]->GetWindowText(), "");
    // F6 from the page view goes to the page tree, and back.
    ASSERT_TRUE(UserPressKey(VK_F1 + 5));
    // Focus may land on the tree view itself or on one of its children; either counts.
    EXPECT_TRUE(frame->GetTreeView().IsChild(CWnd::GetFocus()) || CWnd::GetFocus() == &frame->GetTreeView());
    ASSERT_TRUE(UserPressKey(VK_F1 + 5));
    EXPECT_TRUE(frame->GetPageView().IsChild(CWnd::GetFocus()));
}
TEST_F(CommandsTest, CtrlCAndCtrlVCopyAValueFromOneRowToAnother)
{
    Open();
    frame->GetPageView().SetFocus();
    CEdit& from = *driver->rows[0];
    CEdit& to = *driver->rows[2];
    from.SetWindowText("5A");
    ASSERT_TRUE(UserTypeText(from, "", true));
    ASSERT_TRUE(UserPressKey('C', MK_CONTROL));
    ASSERT_TRUE(UserTypeText(to, "", true));
    ASSERT_TRUE(UserPressKey('V', MK_CONTROL));
    EXPECT_EQ(to.GetWindowText(), "5A");
    // A paste counts as an edit, so the target row is marked modified.
    EXPECT_TRUE(to.GetModify());
    // Shift+Delete cuts, Shift+Insert pastes.
    from.SetFocus();
    // Selecting everything makes the cut take the whole value and leave the row empty. The paste
    // then restores the value from the clipboard that the cut filled.
    from.SetSel(0, -1);
    ASSERT_TRUE(UserPressKey(VK_DELETE, MK_SHIFT));
    EXPECT_EQ(from.GetWindowText(), "");
    ASSERT_TRUE(UserPressKey(VK_INSERT, MK_SHIFT));
    EXPECT_EQ(from.GetWindowText(), "5A");
}

TEST_F(CommandsTest, ThePageTreeShowsTheProgramsFourPagePictures)
{
    Open();
    const CImageList& images = frame->GetTreeView().GetImageList();
    // All four entries must yield an icon, and the tree control must hold the list as its normal
    // one.
    ASSERT_EQ(images.GetImageCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(images.GetIcon(i), nullptr);
    EXPECT_NE(frame->GetTreeView().GetTreeCtrl().GetImageList(TVSIL_NORMAL), nullptr);
}

TEST_F(CommandsTest, TheMouseOverAShortenedCaptionShowsItsWholeTextAsATip)
{
    Open();
    CZulView& view = frame->GetPageView();
    RowCaption shortened;
    RowCaption whole;
    ASSERT_TRUE(shortened.Create(nullptr, "The whole cap...", WS_CHILD | WS_VISIBLE, RECT{0, 0, 90, 20}, &view, 301));
    ASSERT_TRUE(whole.Create(nullptr, "Short", WS_CHILD | WS_VISIBLE, RECT{0, 30, 90, 50}, &view, 302));
    ASSERT_TRUE(UserMoveMouse(shortened));
    ASSERT_TRUE(view.GetToolTip().IsWindowVisible());
    // The tip shows the full caption text, which differs from the window text given to Create.
    EXPECT_EQ(view.GetToolTip().GetWindowText(), "The whole caption of the row");
    ASSERT_TRUE(UserMoveMouse(whole));
    // Moving onto a caption that is not shortened hides the tip.
    EXPECT_FALSE(view.GetToolTip().IsWindowVisible());
}

} // namespace
