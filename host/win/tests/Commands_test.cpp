// Commands reaching the model: the menu bar of the multiple-document frames, accelerators
// translated before the key reaches the focus, the route of commands and of their updates,
// the tool bar's buttons and the status bar, and the step verbs that use them.
#include "host/win/Accelerator.h"
#include "host/win/Application.h"
#include "host/win/ControlBars.h"
#include "host/win/DisplayDriver.h"
#include "host/win/Document.h"
#include "host/win/Edit.h"
#include "host/win/FrameWnd.h"
#include "host/win/Menu.h"
#include "host/win/NullDisplayDriver.h"
#include "host/win/StepAnswerer.h"
#include "host/win/UserInput.h"
#include "host/win/View.h"
#include "WindowTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
// Each recording handler below claims a disjoint set of these IDs: the view takes Copy and
// NextRow, the document Save and Fish, the application Open, Help and Exit. The vector an ID lands
// in therefore shows which object on the route took it. In the steps, "command 102" is Save,
// "toolbar 103" is Copy and "toolbar 100" is Open.
enum : UINT { Open = 100, Exit = 101, Save = 102, Copy = 103, Fish = 104, Help = 105, NextRow = 106 };

// The view at the start of the route, owning the edit that has the focus.
class EditView : public CView {
public:
    CEdit edit;
    bool copyEnabled = false;
    std::vector<UINT> commands;

    // Returning FALSE for other IDs lets the route go on to the document and beyond.
    BOOL OnCmdMsg(UINT id) override
    {
        if (id != NextRow && id != Copy)
            return FALSE;
        commands.push_back(id);
        return TRUE;
    }
    // Only Copy is updated here, enabled exactly when copyEnabled is set. Other IDs are declined
    // so another object on the route can set them.
    BOOL OnCmdUpdate(CCmdUI* cmdUI) override
    {
        if (cmdUI->m_nID != Copy)
            return FALSE;
        cmdUI->Enable(copyEnabled);
        return TRUE;
    }
};

class RecordingDocument : public CDocument {
public:
    bool fish = false;
    std::vector<UINT> commands;

    BOOL OnCmdMsg(UINT id) override
    {
        if (id != Save && id != Fish)
            return FALSE;
        commands.push_back(id);
        return TRUE;
    }
    // Sets Fish's check mark from the fish flag; the tests show this overrides the check given in
    // the resource.
    BOOL OnCmdUpdate(CCmdUI* cmdUI) override
    {
        if (cmdUI->m_nID != Fish)
            return FALSE;
        cmdUI->SetCheck(fish);
        return TRUE;
    }
};

class ChildFrame : public CMDIChildWnd {
public:
    EditView view;

protected:
    BOOL OnCreateClient(CCreateContext* context) override
    {
        // The view takes the first pane's ID and the edit is the view's child with ID 1. Either
        // failure returns FALSE, which fails the frame's creation.
        if (!view.Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 100}, this, AFX_IDW_PANE_FIRST) ||
            !view.edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{0, 0, 100, 20}, &view, 1))
            return FALSE;
        // Ties the view to the document only when the creation context names one.
        if (context && context->m_pCurrentDoc)
            context->m_pCurrentDoc->AddView(&view);
        // Makes this view the active one, where the document window's part of the route begins.
        SetActiveView(&view);
        return TRUE;
    }
};

class MainFrame : public CMDIFrameWnd {
public:
    CToolBar toolBar;
    CStatusBar statusBar;

protected:
    int OnCreate() override
    {
        // Pane 0 is the separator that shows prompts. Panes 1 to 3 are the CAPS, NUM and SCRL
        // indicators read by index in the key-lock test.
        static constexpr UINT panes[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
        // Any failure returns -1, which fails the frame; SetUp asserts that LoadFrame succeeds.
        // CBRS_TOOLTIPS and CBRS_FLYBY give the tips and status-bar prompts checked in the hover
        // test.
        if (!toolBar.CreateEx(this, 0, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY) ||
            !toolBar.LoadToolBar(1) || !statusBar.Create(this) || !statusBar.SetIndicators(panes, 4))
            return -1;
        return 0;
    }
};

class RecordingApp : public CWinApp {
public:
    RecordingApp() : CWinApp("Frames") {}
    std::vector<UINT> commands;
    BOOL OnCmdMsg(UINT id) override
    {
        if (id != Open && id != Help && id != Exit)
            return FALSE;
        commands.push_back(id);
        return TRUE;
    }
};

class MenuNotices : public NullDisplayDriver {
public:
    // Held by pointer because the driver is handed over in a unique_ptr; the test reads the count
    // through its own variable.
    int* menuChanges;
    HWND* watched;
    MenuNotices(int* changes, HWND* window) : menuChanges(changes), watched(window) {}
    void WindowChanged(HWND window, WindowChange change) override
    {
        // *watched is read at each notice, so only menu changes of that one window are counted.
        if (change == WindowChange::Menu && window == *watched)
            ++*menuChanges;
    }
};

class CommandsTest : public WindowTest {
protected:
    RecordingApp app;
    MainFrame main;
    RecordingDocument document;
    std::unique_ptr<ChildFrame> child;

    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(main.LoadFrame(1));
        main.ShowWindow(SW_SHOW);
        // Set after the frame exists, so the application is the route's last stop for the frame's
        // commands.
        app.m_pMainWnd = &main;
    }
    void TearDown() override
    {
        // The child frame goes first, while the main frame it belongs to still has its window.
        child.reset();
        main.DestroyWindow();
        WindowTest::TearDown();
    }
    void OpenChild()
    {
        child = std::make_unique<ChildFrame>();
        // The context names the shared document, so the child frame's view is added to it.
        CCreateContext context{&document, nullptr};
        ASSERT_TRUE(child->LoadFrame(2, WS_OVERLAPPEDWINDOW, &main, &context));
        child->InitialUpdateFrame(&document, TRUE);
        // The focus goes to the edit, so keys start there and the route starts at its view.
        child->view.edit.SetFocus();
    }
    std::string EditText() const { return child->view.edit.GetWindowText(); }
};

TEST_F(CommandsTest, TheMainFrameShowsItsOwnMenuUntilADocumentWindowIsActive)
{
    int changes = 0;
    HWND watched = main.m_hWnd;
    // Installed after the main frame already shows its own menu, so only the switches made from
    // here on are counted.
    Windows().SetDriver(std::make_unique<MenuNotices>(&changes, &watched));
    ASSERT_NE(main.GetFrameMenu(), nullptr);
    EXPECT_EQ(GetMenu(main), main.GetFrameMenu());
    OpenChild();
    EXPECT_EQ(GetMenu(main), child->GetFrameMenu());
    EXPECT_EQ(GetMenu(main)->items.size(), 2u);
    // Opening one document window switches the main frame's menu exactly once.
    EXPECT_EQ(changes, 1);
    // A document window has no menu bar of its own: the main frame shows its menu.
    EXPECT_EQ(GetMenu(*child), nullptr);
    // Destroying the window while its object lives gives the frame's menu back, counted as the
    // second change.
    child->DestroyWindow();
    EXPECT_EQ(GetMenu(main), main.GetFrameMenu());
    EXPECT_EQ(changes, 2);
    // Destroying the object of the last document window also gives the menu back.
    OpenChild();
    // Resetting the object also destroys its window, through the destructor.
    child.reset();
    EXPECT_EQ(GetMenu(main), main.GetFrameMenu());
}

TEST_F(CommandsTest, AcceleratorsBecomeCommandsAlongTheRouteInsteadOfKeys)
{
    OpenChild();
    // Ctrl+S is translated into Save, which travels past the view to the document.
    ASSERT_TRUE(UserPressKey('S', MK_CONTROL));
    EXPECT_EQ(document.commands, std::vector<UINT>{Save});
    // Tab is an accelerator here, so it becomes NextRow for the view instead of moving the focus.
    ASSERT_TRUE(UserPressKey(VK_TAB));
    EXPECT_EQ(child->view.commands, std::vector<UINT>{NextRow});
    // The document window's table first, then the main frame's: Ctrl+O reaches the application.
    ASSERT_TRUE(UserPressKey('O', MK_CONTROL));
    ASSERT_TRUE(UserPressKey(VK_F1));
    EXPECT_EQ(app.commands, (std::vector<UINT>{Open, Help}));
    // Translated keys are never dispatched, so the edit is still empty.
    EXPECT_EQ(EditText(), "");
    // Keys of no table reach the focus.
    ASSERT_TRUE(UserPressKey('A'));
    // A letter with no modifier is typed as lowercase.
    EXPECT_EQ(EditText(), "a");
}

TEST_F(CommandsTest, AKeyWhoseMenuItemIsDisabledSendsNothing)
{
    OpenChild();
    // Both key presses are expected to send nothing while the view reports Copy disabled.
    ASSERT_TRUE(UserPressKey('C', MK_CONTROL));
    ASSERT_TRUE(UserPressKey(VK_INSERT, MK_CONTROL));
    EXPECT_TRUE(child->view.commands.empty());
    child->view.copyEnabled = true;
    // Once the update enables Copy, the same key sends exactly one Copy.
    ASSERT_TRUE(UserPressKey(VK_INSERT, MK_CONTROL));
    EXPECT_EQ(child->view.commands, std::vector<UINT>{Copy});
}

TEST_F(CommandsTest, AFrameDisabledByAModalWindowTranslatesNoKeys)
{
    OpenChild();
    // Disabling the main frame, as a modal window would, stops its translation of accelerators.
    main.EnableWindow(FALSE);
    ASSERT_TRUE(UserPressKey('S', MK_CONTROL));
    EXPECT_TRUE(document.commands.empty());
}

TEST_F(CommandsTest, UpdatesSetTheItemsOfAPopupAndTheToolBarButtons)
{
    OpenChild();
    MenuItem* copy = UserOpenMenuPath(main, "&Edit/&Copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->enabled);
    // Checked in the resource, but its owner says otherwise.
    EXPECT_FALSE(UserOpenMenuPath(main, "Edit/Fish & Chips")->checked);
    document.fish = true;
    child->view.copyEnabled = true;
    // The path is matched without the '&' marks, so "Edit/Copy" finds "&Edit/&Copy".
    EXPECT_TRUE(UserOpenMenuPath(main, "Edit/Copy")->enabled);
    EXPECT_TRUE(UserOpenMenuPath(main, "Edit/Fish & Chips")->checked);

    // The idle update with wParam TRUE refreshes the tool bar buttons from the same handlers as
    // the menu; button 2 is the one for Copy.
    main.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    ASSERT_EQ(main.toolBar.GetCount(), 3);
    EXPECT_TRUE(main.toolBar.GetButtons()[2].enabled);
    child->view.copyEnabled = false;
    main.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_FALSE(main.toolBar.GetButtons()[2].enabled);
    // Clicking a disabled button sends nothing. The enabled Open click is only delivered by
    // DrainMessages, so it arrives as a posted command.
    EXPECT_EQ(UserClickToolBarButton(main, Copy), MenuChoice::Disabled);
    EXPECT_EQ(UserClickToolBarButton(main, Open), MenuChoice::Chosen);
    DrainMessages();
    EXPECT_EQ(app.commands, std::vector<UINT>{Open});
}

TEST_F(CommandsTest, TheToolBarShowsTipsAndPromptsFromTheStringTable)
{
    EXPECT_EQ(main.toolBar.GetToolTipText(0), "Open");
    // Button 1 has no tip text, and hovering it returns FALSE. Hovering -1 leaves the buttons and
    // clears the prompt pane.
    EXPECT_EQ(main.toolBar.GetToolTipText(1), "");
    EXPECT_TRUE(main.toolBar.HoverButton(0));
    EXPECT_EQ(main.statusBar.GetPaneText(0), "Open a file");
    EXPECT_FALSE(main.toolBar.HoverButton(1));
    EXPECT_TRUE(main.toolBar.HoverButton(-1));
    EXPECT_EQ(main.statusBar.GetPaneText(0), "");
}

TEST_F(CommandsTest, TheKeyLockPanesFollowTheToggleKeys)
{
    OpenChild();
    ASSERT_TRUE(UserPressKey(VK_CAPITAL));
    ASSERT_TRUE(UserPressKey(VK_SCROLL));
    main.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(main.statusBar.GetPaneText(1), "CAP");
    // Num Lock was never pressed, so its pane stays empty. The panes change only at the idle
    // update.
    EXPECT_EQ(main.statusBar.GetPaneText(2), "");
    EXPECT_EQ(main.statusBar.GetPaneText(3), "SCRL");
    // A second press toggles Caps Lock off.
    ASSERT_TRUE(UserPressKey(VK_CAPITAL));
    main.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(main.statusBar.GetPaneText(1), "");
}

TEST_F(CommandsTest, StepsChooseMenuItemsSendCommandsAndPressAccelerators)
{
    OpenChild();
    // Eight steps. Save is reached three times (the File/Save item, command 102 and Ctrl+S) and
    // Open twice (the File/Open... item and tool bar button 100). Both expectations hold because
    // Copy is disabled and fish is false.
    StepAnswerer steps("menu \"&File/&Save\"\n"
                       "menu \"File/Open...\"\n"
                       "expect menu \"Edit/Copy\" disabled\n"
                       "expect menu \"Edit/Fish & Chips\" unchecked\n"
                       "command 102\n"
                       "key s ctrl\n"
                       "expect toolbar 103 disabled\n"
                       "toolbar 100\n");
    {
        ScopedUserAnswerer answerer(steps);
        Windows().RunModalLoop(main, 0);
    }
    // front() is streamed only when the expectation fails, that is, when the list is not empty.
    EXPECT_TRUE(steps.Failures().empty()) << steps.Failures().front();
    // A count of zero means every step was consumed by the modal loop.
    EXPECT_EQ(steps.Remaining(), 0u);
    EXPECT_EQ(document.commands, (std::vector<UINT>{Save, Save, Save}));
    EXPECT_EQ(app.commands, (std::vector<UINT>{Open, Open}));
}

TEST_F(CommandsTest, StepsFailOnDisabledOrMissingItems)
{
    OpenChild();
    struct Case {
        const char* step;
        const char* why;
    } cases[] = {
        {"menu \"Edit/Copy\"", "the item is disabled"},
        {"menu \"Edit/Paste\"", "no such item"},
        {"menu \"Edit\"", "no such item"},
        {"expect menu \"Edit/Copy\" enabled", "it is not enabled"},
        {"toolbar 103", "the item is disabled"},
        {"toolbar 555", "no such item"},
    };
    for (const Case& c : cases) {
        // Each case is a single step that must fail once, with the reason found in the failure
        // text. "Edit" fails because a popup is no command.
        StepAnswerer steps(c.step);
        ScopedUserAnswerer answerer(steps);
        Windows().RunModalLoop(main, 0);
        ASSERT_EQ(steps.Failures().size(), 1u) << c.step;
        EXPECT_NE(steps.Failures()[0].find(c.why), std::string::npos) << steps.Failures()[0];
    }
    // Malformed steps (command 0, an unknown state word) throw while parsing, instead of being
    // recorded as failures.
    EXPECT_THROW(StepAnswerer("command 0"), std::invalid_argument);
    EXPECT_THROW(StepAnswerer("expect menu \"File/Open...\" visible"), std::invalid_argument);
}
} // namespace

TEST_F(CommandsTest, APersonsClicksOnTheShownMenusChooseItemsByTheirPlaces)
{
    OpenChild();
    // Edit is the second popup of the document window's menu, Copy its first item.
    const int copy[] = {1, 0};
    EXPECT_EQ(UserChooseMenuItemAt(main, copy), MenuChoice::Disabled);
    child->view.copyEnabled = true;
    EXPECT_EQ(UserChooseMenuItemAt(main, copy), MenuChoice::Chosen);
    DrainMessages();
    EXPECT_EQ(child->view.commands, std::vector<UINT>{Copy});
    // Opening a popup by its place brings its own items up to date.
    const int edit[] = {1};
    MenuItem* popup = UserOpenMenuAt(main, edit);
    ASSERT_TRUE(popup && popup->IsPopup());
    // Item 1 of Edit is Fish & Chips, shown unchecked because fish is false.
    EXPECT_FALSE(popup->popup->items[1].checked) << "checked in the resource, not by its owner";
    document.fish = true;
    EXPECT_TRUE(UserOpenMenuAt(main, edit)->popup->items[1].checked);
    // A popup is not a command; places outside the menus name nothing.
    EXPECT_EQ(UserChooseMenuItemAt(main, edit), MenuChoice::NoSuchItem);
    // Popup 2 and item 5 of Edit lie past the ends; -1 is negative; three levels are deeper than
    // the menus go; an empty path names nothing.
    for (const std::vector<int>& places : {std::vector<int>{2}, {1, 5}, {-1}, {0, 0, 0}, {}})
        EXPECT_EQ(UserChooseMenuItemAt(main, places), MenuChoice::NoSuchItem) << places.size();
    main.EnableWindow(FALSE);
    // A disabled frame gives NotReachable, which is told apart from NoSuchItem.
    EXPECT_EQ(UserChooseMenuItemAt(main, copy), MenuChoice::NotReachable);
}
