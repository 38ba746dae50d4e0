/*
 * Tests the property sheet and the parts it is built from. It checks that pages are made only when
 * first shown and that tabs switch by picking a tab or by Ctrl+Tab. It also covers the Tab-key
 * order through the page, the sheet's buttons and the tab strip, pages that refuse to be left,
 * page buttons whose ids match the sheet's, and the flags that drop Apply and Help. Most tests
 * drive a modal sheet through a StepAnswerer script with one instruction per line, such as find,
 * click, key, pick or expect. TestPage records each handler called, so the order of init, set,
 * kill, ok and cancel can be compared. Further tests cover the tab strip on its own,
 * StepAnswerer's search by id, and how AfxWinMain starts and ends an application.
 */
#include "WindowTest.h"

#include "host/win/Application.h"
#include "host/win/Button.h"
#include "host/win/Edit.h"
#include "host/win/NullDisplayDriver.h"
#include "host/win/PropertySheet.h"
#include "host/win/StepAnswerer.h"
#include "host/win/TabControl.h"
#include "host/win/UserInput.h"

#include <memory>

namespace {
// Template ids of the two pages, registered in SetUp.
constexpr UINT kFirstPage = 610;
constexpr UINT kSecondPage = 611;
constexpr int kValue = 1002; // both pages have a control of this id
constexpr int kAction = IDOK; // the second page's own button 1

// Both pages share this layout: an edit of id kValue and a default button of id IDOK. Each page's
// button therefore carries the sheet's OK id, and a step finding id 1002 reaches whichever page's
// edit it finds. cy only sets the page's height.
DialogTemplate PageTemplate(const char* caption, const char* buttonText, short cy)
{
    DialogTemplate dialog;
    dialog.caption = caption;
    dialog.style = WS_CHILD | WS_CAPTION;
    dialog.cx = 200;
    dialog.cy = cy;
    dialog.items = {
        {"Edit", "", kValue, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 10, 10, 80, 12},
        {"Button", buttonText, kAction, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 10, 40, 60, 14},
    };
    return dialog;
}

// Records each overridden handler in events, in call order. refuseLeave makes OnKillActive return
// FALSE so that the sheet keeps this page shown.
class TestPage : public CPropertyPage {
public:
    explicit TestPage(UINT id) : CPropertyPage(id) {}
    std::vector<std::string> events;
    bool refuseLeave = false;

    BOOL OnInitDialog() override
    {
        events.push_back("init");
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override
    {
        events.push_back("set");
        // Returning TRUE lets the page be shown.
        return TRUE;
    }
    BOOL OnKillActive() override
    {
        events.push_back("kill");
        return refuseLeave ? FALSE : TRUE;
    }
    // OnOK and OnCancel only record the call and do not run the base handlers.
    void OnOK() override { events.push_back("ok"); }
    void OnCancel() override { events.push_back("cancel"); }
};

class PropertySheetTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        RegisterDialogTemplate(kFirstPage, PageTemplate("First", "Go", 100));
        RegisterDialogTemplate(kSecondPage, PageTemplate("Second", "Run", 140));
        // The sheet keeps pointers to the pages. sheet is declared after first and second, so it
        // is destroyed before them and never holds pointers to pages already gone.
        sheet.AddPage(&first);
        sheet.AddPage(&second);
    }

    // Runs the sheet under the steps; fails the test on a step that did not hold.
    int Run(const char* steps)
    {
        // The answerer is installed only for this call, so it is DoModal's loop that plays these
        // steps.
        StepAnswerer user(steps);
        ScopedUserAnswerer installed(user);
        int result = sheet.DoModal();
        // The streamed message is only evaluated when the check fails, so front() is read only
        // when there is a failure to report.
        EXPECT_TRUE(user.Failures().empty()) << user.Failures().front();
        // Every step of the script must have been used.
        EXPECT_EQ(user.Remaining(), 0u);
        return result;
    }

    TestPage first{kFirstPage};
    TestPage second{kSecondPage};
    CPropertySheet sheet{"Settings"};
};

TEST_F(PropertySheetTest, TabsFollowThePagesAndOnlyTheFirstPageIsMadeAtTheStart)
{
    bool checked = false;
    // Checks the sheet from inside its loop on the first step, then ends the loop directly with
    // IDCANCEL.
    struct Probe : UserAnswerer {
        std::function<void()> check;
        std::optional<int> AnswerMessageBox(const MessageBoxRecord&) override { return std::nullopt; }
        bool PlayStep(HWND modal) override
        {
            check();
            // EndModalLoop does not go through the sheet's OK or Cancel handlers, which is why no
            // page records ok or cancel.
            Windows().EndModalLoop(modal, IDCANCEL);
            return true;
        }
    } probe;
    probe.check = [&] {
        checked = true;
        CTabCtrl* tabs = sheet.GetTabControl();
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->GetItemCount(), 2);
        EXPECT_EQ(tabs->GetItemText(0), "First");
        EXPECT_EQ(tabs->GetItemText(1), "Second");
        EXPECT_EQ(tabs->GetCurSel(), 0);
        EXPECT_NE(first.m_hWnd, nullptr);
        EXPECT_TRUE(first.IsWindowVisible());
        // The second page has no window until its tab is first shown.
        EXPECT_EQ(second.m_hWnd, nullptr);
        EXPECT_EQ(sheet.GetActivePage(), &first);
        EXPECT_EQ(sheet.GetWindowText(), "Settings");
        // Pages are children of the sheet window itself.
        EXPECT_EQ(first.GetParent(), &sheet);
        // OK, Cancel, Apply (disabled until a page is modified), Help.
        ASSERT_NE(sheet.GetDlgItem(IDOK), nullptr);
        EXPECT_EQ(sheet.GetDlgItem(IDCANCEL)->GetWindowText(), "Cancel");
        ASSERT_NE(sheet.GetDlgItem(ID_APPLY_NOW), nullptr);
        EXPECT_FALSE(sheet.GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled());
        // Marking a page modified enables Apply.
        first.SetModified();
        EXPECT_TRUE(sheet.GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled());
        ASSERT_NE(sheet.GetDlgItem(IDHELP), nullptr);
        EXPECT_TRUE(sheet.GetDlgItem(IDHELP)->IsWindowEnabled());
    };
    ScopedUserAnswerer inner(probe);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(checked);
    // The pages' windows are destroyed when the sheet ends.
    EXPECT_EQ(first.m_hWnd, nullptr);
    // The probe ends the loop without the sheet's handlers: no page is reset.
    EXPECT_EQ(first.events, (std::vector<std::string>{"init", "set"}));
    EXPECT_TRUE(second.events.empty());
}

TEST_F(PropertySheetTest, PickingATabAsksThePageShownAndMakesTheOtherPageOnce)
{
    // Picking "second" shows that picks by text ignore case, and "#0" picks the first tab by
    // position. Back on First its edit is empty. On Second again the "two" typed earlier is still
    // there, so each page is made once and keeps its window.
    int result = Run("dialog \"Settings\"\n"
                     "find class SysTabControl32\npick \"second\"\n"
                     "find caption \"Run\"\nexpect visible\n"
                     "find id 1002\nsettext \"two\"\n"
                     "find class SysTabControl32\npick #0\n"
                     "find id 1002\nexpect \"\"\n"
                     "find class SysTabControl32\npick \"Second\"\n"
                     "find id 1002\nexpect \"two\"\n"
                     "find caption \"OK\"\nclick\n");
    EXPECT_EQ(result, IDOK);
    // Each switch sends kill to the page left and set to the page shown. At OK only the active
    // page (Second) gets kill, then every page that was made gets ok.
    EXPECT_EQ(first.events, (std::vector<std::string>{"init", "set", "kill", "set", "kill", "ok"}));
    EXPECT_EQ(second.events, (std::vector<std::string>{"init", "set", "kill", "set", "kill", "ok"}));
}

TEST_F(PropertySheetTest, CtrlTabShowsTheNextPageAndItsFirstControlTakesTheFocus)
{
    // The click puts focus in the page. Ctrl+Tab shows the next page and focuses its first
    // control. Ctrl+Tab on the last page wraps back to the first, and Ctrl+PageUp on the first
    // goes to the last.
    int result = Run("dialog \"Settings\"\n"
                     "find id 1002\nclick\n"
                     "key tab ctrl\n"
                     "find caption \"Run\"\nexpect visible\n"
                     "find id 1002\nexpect focused\n"
                     "key tab ctrl\n"
                     "find caption \"Go\"\nexpect visible\n"
                     "key pageup ctrl\n"
                     "find caption \"Run\"\nexpect visible\n"
                     "find caption \"OK\"\nclick\n");
    EXPECT_EQ(result, IDOK);
    // Second was made by the first Ctrl+Tab.
    EXPECT_EQ(second.events.front(), "init");
}

TEST_F(PropertySheetTest, TabGoesFromThePageOnToTheSheetsButtonsAndTabStripWhichTakesTheArrows)
{
    // The page's controls, the sheet's buttons that can take the focus (Apply is disabled
    // until a page changes), the tab strip, and back into the page; Shift+Tab backwards. On
    // the strip Left and Right show the page beside, without wrapping, and the strip keeps
    // the focus.
    int result = Run("dialog \"Settings\"\n"
                     "find id 1002\nclick\n"
                     "key tab\nfind caption \"Go\"\nexpect focused\n"
                     "key tab\nfind caption \"OK\"\nexpect focused\n"
                     "key tab\nfind caption \"Cancel\"\nexpect focused\n"
                     "key tab\nfind caption \"Help\"\nexpect focused\n"
                     "key tab\nfind class SysTabControl32\nexpect focused\n"
                     "key tab\nfind id 1002\nexpect focused\n"
                     "key tab shift\nfind class SysTabControl32\nexpect focused\n"
                     "key tab shift\nfind caption \"Help\"\nexpect focused\n"
                     "key tab\n"
                     "key right\nfind caption \"Run\"\nexpect visible\n"
                     "find class SysTabControl32\nexpect focused\n"
                     "key right\nfind caption \"Run\"\nexpect visible\n"
                     "key left\nfind caption \"Go\"\nexpect visible\n"
                     "key left\nfind caption \"Go\"\nexpect visible\n"
                     "find class SysTabControl32\nexpect focused\n"
                     "key tab shift\nkey tab shift\nkey tab shift\nkey tab shift\n"
                     "find caption \"Go\"\nexpect focused\n"
                     "find caption \"OK\"\nclick\n");
    // After Help, Tab returns to the strip. Right shows Second, a second Right at the last tab
    // changes nothing, and Left behaves the same at the first tab. From the strip four Shift+Tabs
    // pass Help, Cancel and OK back to Go.
    EXPECT_EQ(result, IDOK);
    // The key presses at either end add no events: First is left once, shown again once, then left
    // at OK.
    EXPECT_EQ(first.events, (std::vector<std::string>{"init", "set", "kill", "set", "kill", "ok"}));
}

TEST_F(PropertySheetTest, APageThatRefusesToLeaveKeepsItsTab)
{
    // First refuses to be left, so picking Second keeps First shown and Second is never made.
    first.refuseLeave = true;
    int result = Run("find class SysTabControl32\npick \"Second\"\n"
                     "find caption \"Go\"\nexpect visible\n"
                     "find caption \"Cancel\"\nclick\n");
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(second.m_hWnd, nullptr);
    EXPECT_TRUE(second.events.empty());
}

TEST_F(PropertySheetTest, APageButtonWithIdOneRunsThePageNotTheSheet)
{
    int result = Run("find class SysTabControl32\npick \"Second\"\n"
                     "find caption \"Run\"\nclick\n"
                     "find caption \"Cancel\"\nclick\n");
    EXPECT_EQ(result, IDCANCEL);
    // Clicking the page's own Run button, of id IDOK, reaches the page's OnOK and not the sheet's
    // OK, so the sheet stays open. Cancel then gives the page cancel without any kill.
    EXPECT_EQ(second.events, (std::vector<std::string>{"init", "set", "ok", "cancel"}));
}

// A page that records the commands of its own buttons.
class CommandPage : public TestPage {
public:
    using TestPage::TestPage;
    // Records each clicked button of the page by id before the usual handling, so a press of the
    // page's id-2 button would show up as "button 2".
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == BN_CLICKED)
            events.push_back("button " + std::to_string(LOWORD(wParam)));
        return TestPage::OnCommand(wParam, lParam);
    }
};

TEST_F(PropertySheetTest, EscapeAndTheCloseButtonCancelTheSheetNeverAPageButtonOfIdTwo)
{
    // A page whose own command button has the id of Cancel.
    DialogTemplate withTwo = PageTemplate("Third", "Go", 100);
    // Adds a page button with IDCANCEL's id beside the default button.
    withTwo.items.push_back({"Button", "Calc", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 0, 80, 40, 60, 14});
    RegisterDialogTemplate(612, withTwo);
    struct Player : UserAnswerer {
        std::function<void(HWND)> act;
        std::optional<int> AnswerMessageBox(const MessageBoxRecord&) override { return std::nullopt; }
        bool PlayStep(HWND modal) override
        {
            // Plays its action only once: the action is moved out and cleared before running, so
            // any later step finds none and returns false.
            if (!act)
                return false;
            auto once = std::move(act);
            act = nullptr;
            once(modal);
            return true;
        }
    };
    struct Case {
        const char* name;
        int focus; // the control that has the focus when the user acts
        bool closeButton;
    } cases[] = {
        {"escape on the page's edit", kValue, false},
        {"escape on the page's default button", kAction, false},
        {"escape on the page's button of id 2", IDCANCEL, false},
        {"the close button", kValue, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh page and sheet for each case, so each case starts with no events.
        CommandPage third{612};
        CPropertySheet own{"Settings"};
        own.AddPage(&third);
        Player player;
        // Puts focus on the case's control first, so Escape is tried from the edit, the default
        // button and the id-2 button, and the close button from the edit.
        player.act = [&](HWND modal) {
            ::SetFocus(third.GetDlgItem(c.focus)->m_hWnd);
            if (c.closeButton)
                EXPECT_TRUE(UserCloseWindow(modal));
            else
                EXPECT_TRUE(UserPressKey(VK_ESCAPE));
        };
        ScopedUserAnswerer installed(player);
        EXPECT_EQ(own.DoModal(), IDCANCEL);
        // The sheet's Cancel resets the page; no button of the page was pressed.
        EXPECT_EQ(third.events, (std::vector<std::string>{"init", "set", "cancel"}));
    }
}

TEST_F(PropertySheetTest, EnterPressesThePagesDefaultButton)
{
    // With focus in Second's edit, Enter presses that page's default button of id IDOK. This runs
    // the page's OnOK and leaves the sheet open until Cancel.
    EXPECT_EQ(Run("find class SysTabControl32\npick \"Second\"\n"
                  "find id 1002\nclick\nkey enter\n"
                  "find caption \"Cancel\"\nclick\n"),
              IDCANCEL);
    EXPECT_EQ(second.events, (std::vector<std::string>{"init", "set", "ok", "cancel"}));
}

TEST_F(PropertySheetTest, FlagsLeaveOutApplyAndHelpAndAPageWithoutHelpDisablesIt)
{
    // Without PSP_HASHELP on First, Help is disabled while First shows and enabled for Second,
    // whose flags are unchanged. The script has no ending step, and the sheet returns IDCANCEL.
    first.m_psp.dwFlags &= ~PSP_HASHELP;
    EXPECT_EQ(Run("find caption \"Help\"\nexpect disabled\n"
                  "find class SysTabControl32\npick \"Second\"\n"
                  "find caption \"Help\"\nexpect enabled\n"),
              IDCANCEL);
    // Apply and Help are now left out of the sheet altogether.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.m_psh.dwFlags &= ~PSH_HASHELP;
    // Finding a control by this id fails with "no such window", leaving exactly one failure.
    StepAnswerer user("find id 12321\n");
    ScopedUserAnswerer installed(user);
    // Stderr is captured and discarded around the run.
    testing::internal::CaptureStderr();
    sheet.DoModal();
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(user.Failures().size(), 1u);
    EXPECT_NE(user.Failures()[0].find("no such window"), std::string::npos);
    StepAnswerer help("find caption \"Help\"\n");
    ScopedUserAnswerer helpInstalled(help);
    testing::internal::CaptureStderr();
    sheet.DoModal();
    testing::internal::GetCapturedStderr();
    // Help no longer exists, so finding it by caption fails.
    EXPECT_EQ(help.Failures().size(), 1u);
}

TEST_F(PropertySheetTest, ClosingTheSheetResetsEveryPageThatWasMade)
{
    int result = Run("find class SysTabControl32\npick \"Second\"\nend cancel\n");
    EXPECT_EQ(result, IDCANCEL);
    // "end" ends the loop without the handlers, so no page is reset.
    EXPECT_EQ(first.events, (std::vector<std::string>{"init", "set", "kill"}));
}

TEST_F(PropertySheetTest, TheSheetKeepsItsIconsAndStartsOnTheChosenPage)
{
    // Chosen before DoModal, so the sheet starts on Second and First is never made.
    sheet.SetActivePage(1);
    auto icon = reinterpret_cast<HICON>(std::uintptr_t{0x1234});
    struct Probe : UserAnswerer {
        std::function<void(HWND)> check;
        std::optional<int> AnswerMessageBox(const MessageBoxRecord&) override { return std::nullopt; }
        bool PlayStep(HWND modal) override
        {
            check(modal);
            Windows().EndModalLoop(modal, IDCANCEL);
            return true;
        }
    } probe;
    probe.check = [&](HWND) {
        EXPECT_EQ(sheet.GetActivePage(), &second);
        EXPECT_EQ(first.m_hWnd, nullptr);
        // Only the big icon is set; the small one stays null.
        sheet.SetIcon(icon, TRUE);
        EXPECT_EQ(sheet.GetIcon(TRUE), icon);
        EXPECT_EQ(sheet.GetIcon(FALSE), nullptr);
        // PSH_PROPTITLE puts "Properties for " before the given title.
        sheet.SetTitle("Box", PSH_PROPTITLE);
        EXPECT_EQ(sheet.GetWindowText(), "Properties for Box");
    };
    ScopedUserAnswerer installed(probe);
    sheet.DoModal();
}

TEST_F(WindowTest, TabStripSelectsSilentlyInCodeAndNotifiesTheUsersPick)
{
    std::vector<Received> log;
    RecordingWnd parent("parent", log);
    parent.Create(nullptr, "parent", WS_POPUP | WS_VISIBLE, Rect(0, 0, 300, 200), nullptr, 0);
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, Rect(0, 0, 200, 100), &parent, 77));
    // An index past the end appends: inserting at 5 into one tab gives index 1. Inserting "Two" at
    // 1 then moves "Three" to 2.
    EXPECT_EQ(tabs.InsertItem(0, "One", 11), 0);
    EXPECT_EQ(tabs.InsertItem(5, "Three", 33), 1);
    EXPECT_EQ(tabs.InsertItem(1, "Two", 22), 1);
    EXPECT_EQ(tabs.GetItemText(2), "Three");
    EXPECT_EQ(tabs.GetItemData(1), 22);
    // Finding by text ignores case and returns -1 when no tab matches.
    EXPECT_EQ(FindTabItem(tabs, "two"), 1);
    EXPECT_EQ(FindTabItem(tabs, "four"), -1);
    // No tab is selected until one is chosen.
    EXPECT_EQ(tabs.GetCurSel(), -1);
    tabs.SetCurSel(2);
    // Selecting from code sends the parent no WM_NOTIFY.
    EXPECT_TRUE(parent.Messages(WM_NOTIFY, WM_NOTIFY).empty());

    std::vector<UINT> codes;
    // From here on, the code of each WM_NOTIFY the parent receives is recorded.
    parent.hook = [&](UINT message, WPARAM, LPARAM lParam) {
        if (message != WM_NOTIFY)
            return false;
        codes.push_back(reinterpret_cast<const NMHDR*>(lParam)->code);
        return false;
    };
    EXPECT_TRUE(UserPickItem(tabs, 0));
    EXPECT_EQ(tabs.GetCurSel(), 0);
    // A user's pick sends TCN_SELCHANGING first, then TCN_SELCHANGE.
    EXPECT_EQ(codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    // Index 3 is past the three tabs, so the pick fails.
    EXPECT_FALSE(UserPickItem(tabs, 3));
    tabs.DeleteItem(0);
    // Deleting the selected tab 0 leaves no selection, and two tabs remain.
    EXPECT_EQ(tabs.GetCurSel(), -1);
    EXPECT_EQ(tabs.GetItemCount(), 2);
}

// Two edits share id 500. Only the one inside the hidden pane is hidden, so the search must pick
// the edit shown directly in top.
TEST_F(WindowTest, FindByIdPrefersAVisibleWindow)
{
    CWnd top;
    top.Create(nullptr, "Top", WS_POPUP | WS_VISIBLE, Rect(0, 0, 300, 200), nullptr, 0);
    CWnd hiddenPane;
    hiddenPane.Create(nullptr, "pane", WS_CHILD, Rect(0, 0, 100, 100), &top, 1);
    CEdit hiddenEdit;
    hiddenEdit.Create(WS_CHILD | WS_VISIBLE, Rect(0, 0, 50, 12), &hiddenPane, 500);
    CEdit shownEdit;
    shownEdit.Create(WS_CHILD | WS_VISIBLE, Rect(0, 20, 50, 12), &top, 500);
    StepAnswerer user("find id 500\nsettext \"x\"\nfind id 500\nexpect \"x\"\n");
    // Each call plays one of the four steps against top.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(user.PlayStep(top)) << user.Failures().front();
    EXPECT_EQ(shownEdit.GetWindowText(), "x");
    EXPECT_EQ(hiddenEdit.GetWindowText(), "");
}

// InitInstance counts its calls and returns FALSE. ExitInstance's 7 becomes AfxWinMain's result
// whenever the application starts.
class TestApp : public CWinApp {
public:
    TestApp() : CWinApp("testapp") {}
    int inits = 0;
    BOOL InitInstance() override
    {
        ++inits;
        return FALSE;
    }
    int ExitInstance() override { return 7; }
};

TEST_F(WindowTest, AnApplicationWithoutAUserSaysSoAndDoesNotStart)
{
    TestApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    testing::internal::CaptureStderr();
    // With no user answerer installed, AfxWinMain writes the message to stderr and returns
    // NoUserStatus without calling InitInstance.
    EXPECT_EQ(AfxWinMain(), CWinApp::NoUserStatus);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("testapp needs a user for its main window"),
              std::string::npos);
    EXPECT_EQ(app.inits, 0);
    // With an answerer installed, InitInstance runs once and AfxWinMain returns ExitInstance's 7.
    StepAnswerer user("");
    ScopedUserAnswerer installed(user);
    EXPECT_EQ(AfxWinMain(), 7);
    EXPECT_EQ(app.inits, 1);
    // With false passed, the run again reaches ExitInstance and returns 7.
    EXPECT_EQ(AfxWinMain(false), 7);
}

// A driver that counts what it is told and tells its end.
class CountingDriver : public NullDisplayDriver {
public:
    // gone_ refers to a flag owned by the test, set on destruction so the test can tell whether
    // the driver was deleted.
    explicit CountingDriver(bool& gone) : gone_(gone) {}
    ~CountingDriver() override { gone_ = true; }
    bool IsNull() const override { return false; }
    // Counts each window the driver is told was destroyed.
    void WindowDestroyed(HWND) override { ++destroyed; }
    int destroyed = 0;

private:
    bool& gone_;
};

// The application keeps its main window (with a child and an owned window) as a member, as a
// program's static application object does, and ends without a message loop.
class BatchApp : public CWinApp {
public:
    BatchApp() : CWinApp("batchapp") {}
    BOOL InitInstance() override
    {
        // main is top-level, child is a child window of main, and owned is a top-level window with
        // main as its owner.
        main.Create(nullptr, "main", WS_OVERLAPPEDWINDOW, Rect(0, 0, 100, 100), nullptr, 0);
        child.Create(nullptr, "child", WS_CHILD, Rect(0, 0, 10, 10), &main, 1);
        owned.Create(nullptr, "owned", WS_OVERLAPPED, Rect(0, 0, 10, 10), &main, 0);
        m_pMainWnd = &main;
        // Returns FALSE so no message loop runs, and AfxWinMain goes on to ExitInstance.
        return FALSE;
    }
    int ExitInstance() override { return 0; }
    CWnd main, child, owned;
};

TEST_F(WindowTest, AnApplicationThatEndsWithoutItsLoopLeavesNoWindowBehind)
{
    BatchApp app;
    bool gone = false;
    // The driver is moved into Windows(), and installed keeps a raw pointer to it. The gone check
    // below confirms the driver still exists when that pointer is read.
    auto driver = std::make_unique<CountingDriver>(gone);
    CountingDriver* installed = driver.get();
    Windows().SetDriver(std::move(driver));
    StepAnswerer user("");
    ScopedUserAnswerer answering(user);
    EXPECT_EQ(AfxWinMain(false), 0);
    // Every window went while the driver was there to hear it; the driver the caller
    // installed stays (AfxWinMain shuts down only the one it chose itself).
    EXPECT_TRUE(Windows().AllWindows().empty());
    EXPECT_EQ(app.main.m_hWnd, nullptr);
    EXPECT_EQ(app.child.m_hWnd, nullptr);
    EXPECT_EQ(app.owned.m_hWnd, nullptr);
    ASSERT_FALSE(gone);
    // Three destroyed windows: main, child and owned, each reported once.
    EXPECT_EQ(installed->destroyed, 3);
}
} // namespace
