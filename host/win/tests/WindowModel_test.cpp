/*
 * Tests of the window model, each starting from an emptied window system through the WindowTest
 * fixture. They cover sending versus posting, thread ownership, destruction, focus and tab order,
 * notification reflection, geometry, painting, timers and text. Many tests create RecordingWnd
 * objects that share one log vector, so the order of entries across windows can be checked. Posted
 * messages and timers arrive only when a test calls DrainMessages, and time moves only through
 * AdvanceClock, so each test decides exactly when queued work runs.
 */
#include "WindowTest.h"

#include <thread>

#include "host/win/Edit.h"
#include "host/win/WinGdi.h"

namespace {
// Three distinct ids in the user range, so UserMessages keeps them and drops whatever the
// framework sends during Create.
constexpr UINT kFirst = WM_USER + 1;
constexpr UINT kSecond = WM_USER + 2;
constexpr UINT kThird = WM_USER + 3;

// Keeps only messages in [WM_USER, WM_APP), in log order; for example, a log of WM_CREATE,
// kSecond, WM_SIZE yields just {kSecond}.
std::vector<UINT> UserMessages(const std::vector<Received>& log)
{
    std::vector<UINT> out;
    for (const Received& r : log)
        if (r.message >= WM_USER && r.message < WM_APP)
            out.push_back(r.message);
    return out;
}
} // namespace

using WindowModel = WindowTest;

TEST_F(WindowModel, SendIsHandledAtOncePostWaitsForTheDrain)
{
    std::vector<Received> log;
    RecordingWnd window("w", log);
    ASSERT_TRUE(window.Create(nullptr, "main", WS_OVERLAPPEDWINDOW, Rect(0, 0, 100, 100), nullptr, 0));
    window.PostMessage(kFirst);
    window.SendMessage(kSecond);
    window.PostMessage(kThird);
    // SendMessage ran the handler before returning, while both posted messages still wait in the
    // queue.
    EXPECT_EQ(UserMessages(log), (std::vector<UINT>{kSecond}));
    // DrainMessages returns how many queued messages it dispatched: here the two posts, delivered
    // in the order they were posted and after the earlier send.
    EXPECT_EQ(DrainMessages(), 2);
    EXPECT_EQ(UserMessages(log), (std::vector<UINT>{kSecond, kFirst, kThird}));
}

TEST_F(WindowModel, AnotherThreadCanNeitherCreateNorReachWindows)
{
    std::vector<Received> log;
    RecordingWnd window("w", log);
    ASSERT_TRUE(window.Create(nullptr, "main", WS_OVERLAPPEDWINDOW, Rect(0, 0, 100, 100), nullptr, 0));
    HWND handle = window.m_hWnd;
    std::vector<Received> otherLog;
    RecordingWnd other("other", otherLog);
    // Each result starts at the opposite of what the test expects, so a call that never ran fails
    // the checks instead of passing them.
    bool created = true;
    bool seen = true;
    LRESULT sent = 1;
    BOOL posted = TRUE;
    // Stderr is captured around the worker so the diagnostic the window system prints can be
    // checked to mention the thread.
    testing::internal::CaptureStderr();
    // join() makes the worker finish before any result is read, so no variable is touched by both
    // threads at once.
    std::thread([&] {
        created = other.Create(nullptr, "other", WS_OVERLAPPEDWINDOW, Rect(0, 0, 10, 10), nullptr, 0);
        seen = ::IsWindow(handle);
        sent = ::SendMessage(handle, kFirst, 0, 0);
        posted = ::PostMessage(handle, kSecond, 0, 0);
    }).join();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(created);
    EXPECT_FALSE(seen);
    EXPECT_EQ(sent, 0);
    EXPECT_FALSE(posted);
    EXPECT_NE(said.find("thread"), std::string::npos) << said;
    // Neither the cross-thread send nor the post reached the owner's handler.
    EXPECT_TRUE(UserMessages(log).empty());
    // The owner's own window works as before.
    window.SendMessage(kThird);
    EXPECT_EQ(UserMessages(log), (std::vector<UINT>{kThird}));
}

TEST_F(WindowModel, PostedMessagesOfAWindowThatIsGoneAreDropped)
{
    std::vector<Received> log;
    RecordingWnd window("w", log);
    ASSERT_TRUE(window.Create(nullptr, "main", WS_OVERLAPPEDWINDOW, Rect(0, 0, 100, 100), nullptr, 0));
    HWND handle = window.m_hWnd;
    window.PostMessage(kFirst);
    // The queued kFirst outlives the window, so the drain must discard it instead of dispatching
    // it to a destroyed handle.
    window.DestroyWindow();
    DrainMessages();
    EXPECT_TRUE(UserMessages(log).empty());
    // A stale handle refuses further posts and sends, answering FALSE and 0.
    EXPECT_FALSE(PostMessage(handle, kFirst, 0, 0));
    EXPECT_EQ(SendMessage(handle, kFirst, 0, 0), 0);
}

TEST_F(WindowModel, RegisteredMessagesAreNumberedByNameAndSurviveAReset)
{
    UINT tool = RegisterWindowMessage("WM_GetToolMsg");
    UINT check = RegisterWindowMessage("WM_CheckData");
    EXPECT_GE(tool, WM_REGISTERED_FIRST);
    EXPECT_NE(tool, check);
    // Names compare without regard to case, so the lowercase spelling returns the same number.
    EXPECT_EQ(RegisterWindowMessage("wm_gettoolmsg"), tool);
    // Reset clears the windows but not the name registry, so a name keeps its number across tests.
    Windows().Reset();
    EXPECT_EQ(RegisterWindowMessage("WM_GetToolMsg"), tool);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

TEST_F(WindowModel, SetFocusSendsKillFocusThenSetFocusNamingTheOtherWindow)
{
    std::vector<Received> log;
    RecordingWnd parent("parent", log), a("a", log), b("b", log);
    ASSERT_TRUE(parent.Create(nullptr, "p", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(0, 0, 200, 200), nullptr, 0));
    ASSERT_TRUE(a.Create(nullptr, "a", WS_CHILD | WS_VISIBLE, Rect(0, 0, 10, 10), &parent, 1));
    ASSERT_TRUE(b.Create(nullptr, "b", WS_CHILD | WS_VISIBLE, Rect(0, 20, 10, 10), &parent, 2));
    a.SetFocus();
    // Focus is first given to a so the switch to b has a window to take it from; the log is
    // cleared to drop that first exchange.
    log.clear();
    EXPECT_EQ(SetFocus(b.m_hWnd), a.m_hWnd);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].who, "a");
    EXPECT_EQ(log[0].message, WM_KILLFOCUS);
    // WM_KILLFOCUS's wParam names the window gaining the focus, and WM_SETFOCUS's wParam names the
    // one losing it.
    EXPECT_EQ(reinterpret_cast<HWND>(log[0].wParam), b.m_hWnd);
    EXPECT_EQ(log[1].who, "b");
    EXPECT_EQ(log[1].message, WM_SETFOCUS);
    EXPECT_EQ(reinterpret_cast<HWND>(log[1].wParam), a.m_hWnd);
    log.clear();
    b.SetFocus(); // already focused: nothing
    EXPECT_TRUE(log.empty());
}

TEST_F(WindowModel, HidingTheFocusedChildOrItsAncestorMovesTheFocusToTheParent)
{
    std::vector<Received> log;
    RecordingWnd top("top", log), panel("panel", log), edit("edit", log);
    ASSERT_TRUE(top.Create(nullptr, "t", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(0, 0, 200, 200), nullptr, 0));
    ASSERT_TRUE(panel.Create(nullptr, "p", WS_CHILD | WS_VISIBLE, Rect(0, 0, 100, 100), &top, 1));
    ASSERT_TRUE(edit.Create("Edit", "", WS_CHILD | WS_VISIBLE, Rect(0, 0, 50, 20), &panel, 2));
    edit.SetFocus();
    // Hiding the focused edit hands the focus to its parent, panel.
    edit.ShowWindow(SW_HIDE);
    EXPECT_EQ(GetFocus(), panel.m_hWnd);
    edit.ShowWindow(SW_SHOW);
    edit.SetFocus();
    panel.ShowWindow(SW_HIDE);
    // Hiding the ancestor panel moves the focus past it to top, even though edit itself was the
    // focused window.
    EXPECT_EQ(GetFocus(), top.m_hWnd);
    EXPECT_FALSE(edit.IsWindowVisible()); // its own style still says visible
    EXPECT_TRUE(edit.GetStyle() & WS_VISIBLE);
}

TEST_F(WindowModel, AWindowMayDestroyItselfInsideItsOwnHandler)
{
    std::vector<Received> log;
    RecordingWnd parent("parent", log), child("child", log);
    ASSERT_TRUE(parent.Create(nullptr, "p", WS_OVERLAPPEDWINDOW, Rect(0, 0, 200, 200), nullptr, 0));
    ASSERT_TRUE(child.Create("Edit", "text", WS_CHILD | WS_VISIBLE, Rect(0, 0, 50, 20), &parent, 7));
    HWND handle = child.m_hWnd;
    // The hook returns true to swallow a message; on kFirst it destroys the window from inside its
    // own handler, then checks that calls on the object still return zero values.
    child.hook = [&](UINT message, WPARAM, LPARAM) {
        if (message == kFirst) {
            EXPECT_TRUE(child.DestroyWindow());
            EXPECT_FALSE(IsWindow(handle));
            // After destruction the handler goes on with its class's default handling.
            EXPECT_EQ(child.Default(), 0);
            EXPECT_EQ(child.GetWindowTextLength(), 0);
            return true;
        }
        if (message == WM_DESTROY) {
            EXPECT_TRUE(child.DestroyWindow()); // a second call while the first runs does nothing
        }
        return false;
    };
    child.SendMessage(kFirst);
    // Destruction cleared m_hWnd and detached id 7 from the parent, and WM_DESTROY arrived only
    // once despite the nested DestroyWindow.
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_EQ(GetDlgItem(parent.m_hWnd, 7), nullptr);
    EXPECT_EQ(child.Messages(WM_DESTROY, WM_DESTROY).size(), 1u);
    // The object outlives its window and can make a new one.
    child.hook = nullptr;
    // Creating again with the same id succeeds and gets a fresh handle.
    ASSERT_TRUE(child.Create("Edit", "again", WS_CHILD, Rect(0, 0, 50, 20), &parent, 7));
    EXPECT_NE(child.m_hWnd, handle);
    EXPECT_EQ(child.GetWindowText(), "again");
}

TEST_F(WindowModel, DestroyingAParentDestroysItsChildrenAndOwnedWindows)
{
    std::vector<Received> log;
    RecordingWnd top("top", log), child("child", log), popup("popup", log);
    ASSERT_TRUE(top.Create(nullptr, "t", WS_OVERLAPPEDWINDOW, Rect(0, 0, 200, 200), nullptr, 0));
    ASSERT_TRUE(child.Create(nullptr, "c", WS_CHILD, Rect(0, 0, 10, 10), &top, 1));
    ASSERT_TRUE(popup.Create(nullptr, "o", WS_POPUP, Rect(0, 0, 10, 10), &top, 0));
    // A WS_POPUP given a parent is owned rather than a child, yet GetParent still reports the
    // owner.
    EXPECT_EQ(popup.GetParent(), &top);
    top.DestroyWindow();
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_EQ(popup.m_hWnd, nullptr);
    // WM_DESTROY goes to the parent first, WM_NCDESTROY to it last.
    std::vector<std::string> order;
    for (const Received& r : log)
        if (r.message == WM_DESTROY || r.message == WM_NCDESTROY)
            order.push_back(r.who + (r.message == WM_DESTROY ? "-" : "+"));
    // Each window gets WM_DESTROY before its dependants and WM_NCDESTROY after them; the owned
    // popup is taken down before the child.
    EXPECT_EQ(order, (std::vector<std::string>{"top-", "popup-", "popup+", "child-", "child+", "top+"}));
}

TEST_F(WindowModel, DestroyingTheObjectDestroysItsWindow)
{
    HWND handle = nullptr;
    {
        // The block ends the CEdit's life while its window still exists; the check after the block
        // shows that the destructor destroyed the window too.
        CEdit edit;
        ASSERT_TRUE(edit.Create(WS_VISIBLE, Rect(0, 0, 10, 10), nullptr, 0));
        handle = edit.m_hWnd;
        EXPECT_TRUE(IsWindow(handle));
    }
    EXPECT_FALSE(IsWindow(handle));
}

TEST_F(WindowModel, TabOrderFollowsCreationOrderSkipsWhatCannotTakeTheFocusAndWraps)
{
    // A window of class "#32770" acts as the dialog whose children form the tab order.
    HWND dialog = CreateWindowEx(0, "#32770", "d", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    auto child = [&](const char* cls, DWORD style, int id) {
        return CreateWindowEx(0, cls, "", WS_CHILD | style, 0, 0, 10, 10, dialog, reinterpret_cast<HMENU>(id), nullptr,
                              nullptr);
    };
    HWND first = child("Edit", WS_VISIBLE | WS_TABSTOP, 1);
    child("Static", WS_VISIBLE, 2);                        // no tab stop
    child("Edit", WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 3); // disabled
    child("Edit", WS_TABSTOP, 4);                          // hidden
    HWND last = child("Button", WS_VISIBLE | WS_TABSTOP, 5);
    // With no current control, forward gives the first tab stop in creation order, and backward
    // (TRUE) gives the last.
    EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, FALSE), first);
    // From first, ids 2, 3 and 4 are skipped, so the next stop is the button; from the button the
    // order wraps back to first.
    EXPECT_EQ(GetNextDlgTabItem(dialog, first, FALSE), last);
    EXPECT_EQ(GetNextDlgTabItem(dialog, last, FALSE), first);
    EXPECT_EQ(GetNextDlgTabItem(dialog, first, TRUE), last);
    EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, TRUE), last);
    EnableWindow(GetDlgItem(dialog, 3), TRUE);
    // Once re-enabled, id 3 is a tab stop again and follows first.
    EXPECT_EQ(GetNextDlgTabItem(dialog, first, FALSE), GetDlgItem(dialog, 3));
}

TEST_F(WindowModel, AControlDisabledOrHiddenWithTheFocusPassesItToTheNextTabStopElseToTheDialog)
{
    HWND dialog = CreateWindowEx(0, "#32770", "d", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr, nullptr,
                                 nullptr);
    auto child = [&](const char* cls, DWORD style, int id) {
        return CreateWindowEx(0, cls, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, dialog,
                              reinterpret_cast<HMENU>(id), nullptr, nullptr);
    };
    HWND edit = child("Edit", WS_TABSTOP, 1);
    child("Static", 0, 2);
    HWND left = child("Button", WS_TABSTOP, 3);
    HWND right = child("Button", WS_TABSTOP, 4);
    // Disabled under the focus: on to the next tab stop.
    SetFocus(left);
    EnableWindow(left, FALSE);
    EXPECT_EQ(GetFocus(), right);
    // Hidden under the focus: on, wrapping past the disabled one.
    ShowWindow(right, SW_HIDE);
    EXPECT_EQ(GetFocus(), edit);
    // Disabling a control without the focus leaves the focus where it is.
    EnableWindow(left, TRUE);
    EnableWindow(left, FALSE);
    EXPECT_EQ(GetFocus(), edit);
    // No other control can take it: the dialog itself has it, and its keys.
    EnableWindow(edit, FALSE);
    EXPECT_EQ(GetFocus(), dialog);
}

TEST_F(WindowModel, AControlParentsControlsStandInTheTabOrderInItsPlace)
{
    HWND dialog = CreateWindowEx(0, "#32770", "d", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr, nullptr,
                                 nullptr);
    auto child = [](HWND parent, const char* cls, DWORD style, DWORD exStyle, int id) {
        return CreateWindowEx(exStyle, cls, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, parent,
                              reinterpret_cast<HMENU>(id), nullptr, nullptr);
    };
    // A page (a dialog inside the dialog) with two controls, then the dialog's button and strip.
    HWND page = child(dialog, "#32770", 0, WS_EX_CONTROLPARENT, 10);
    HWND value = child(page, "Edit", WS_TABSTOP, 0, 11);
    HWND go = child(page, "Button", WS_TABSTOP, 0, 12);
    HWND ok = child(dialog, "Button", WS_TABSTOP, 0, 1);
    HWND tabs = child(dialog, "Button", WS_TABSTOP, 0, 13); // in the place of a tab strip
    // TabRoot climbs past a WS_EX_CONTROLPARENT window to the dialog that holds the tab order; the
    // dialog is its own root.
    EXPECT_EQ(Windows().TabRoot(page), dialog);
    EXPECT_EQ(Windows().TabRoot(dialog), dialog);
    // The page's controls take the page's place in creation order, giving the cycle value, go, ok,
    // tabs and back to value.
    EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, FALSE), value);
    EXPECT_EQ(GetNextDlgTabItem(dialog, go, FALSE), ok);
    EXPECT_EQ(GetNextDlgTabItem(dialog, tabs, FALSE), value);
    EXPECT_EQ(GetNextDlgTabItem(dialog, value, TRUE), tabs);
    // Going backward from ok steps into the page and gives its last control.
    EXPECT_EQ(GetNextDlgTabItem(dialog, ok, TRUE), go);
    // The page's last control disabled under the focus passes it on to the dialog's button.
    SetFocus(go);
    EnableWindow(go, FALSE);
    // go was the page's last tab stop, so the focus leaves the page for the next stop in the
    // dialog, ok.
    EXPECT_EQ(GetFocus(), ok);
    // A page hidden (another one shown) is out of the tab order.
    ShowWindow(page, SW_HIDE);
    // With the page hidden, only ok and tabs remain, and each leads to the other.
    EXPECT_EQ(GetNextDlgTabItem(dialog, ok, FALSE), tabs);
    EXPECT_EQ(GetNextDlgTabItem(dialog, tabs, FALSE), ok);
}

namespace {
// A control whose object takes the notifications it sends to its parent.
class ReflectingButton : public CWnd {
public:
    // When false, the button lets its notifications go on to its parent.
    bool take = true;
    int taken = 0;

protected:
    // Consumes only WM_COMMAND carrying BN_CLICKED: it counts it, sets the result to 0 and returns
    // TRUE so the parent never gets it; everything else returns FALSE.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT* result) override
    {
        if (!take || message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        ++taken;
        *result = 0;
        return TRUE;
    }
};

class CommandParent : public CWnd {
public:
    std::vector<WPARAM> commands;

protected:
    // Records each WM_COMMAND wParam and reports it as handled.
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(wParam);
        return TRUE;
    }
};
} // namespace

TEST_F(WindowModel, NotificationsAreReflectedToTheControlBeforeTheParentSeesThem)
{
    CommandParent parent;
    ReflectingButton button;
    ASSERT_TRUE(parent.Create(nullptr, "p", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(0, 0, 200, 200), nullptr, 0));
    ASSERT_TRUE(button.Create("Button", "Go", WS_CHILD | WS_VISIBLE, Rect(0, 0, 50, 20), &parent, 40));
    // BM_CLICK makes the button notify its parent, and the button's own object is offered the
    // notification first and takes it.
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(button.taken, 1);
    EXPECT_TRUE(parent.commands.empty());
    button.take = false;
    button.SendMessage(BM_CLICK);
    ASSERT_EQ(parent.commands.size(), 1u);
    // The wParam packs the control id 40 in its low word and BN_CLICKED in its high word.
    EXPECT_EQ(parent.commands[0], MAKEWPARAM(40, BN_CLICKED));
}

TEST_F(WindowModel, MovingSendsSizeAndRectanglesFollowTheParents)
{
    std::vector<Received> log;
    RecordingWnd top("top", log), child("child", log);
    ASSERT_TRUE(top.Create(nullptr, "t", WS_OVERLAPPEDWINDOW, Rect(100, 50, 300, 200), nullptr, 0));
    ASSERT_TRUE(child.Create(nullptr, "c", WS_CHILD, Rect(10, 20, 30, 40), &top, 1));
    log.clear();
    // The size changes from 30x40 to 60x70, so WM_SIZE comes first and carries the new client size
    // 60x70 in lParam.
    child.MoveWindow(15, 25, 60, 70, FALSE);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0].message, WM_SIZE);
    EXPECT_EQ(log[0].lParam, MAKELPARAM(60, 70));
    RECT rect;
    child.GetWindowRect(&rect);
    // Window rectangles are in screen coordinates: the parent's corner (100, 50) plus the child's
    // (15, 25) gives (115, 75), and the bottom is 75 + 70 = 145.
    EXPECT_EQ(rect.left, 115);
    EXPECT_EQ(rect.top, 75);
    // ScreenToClient subtracts top's client origin, giving back left 15 and bottom 145 - 50 = 95.
    top.ScreenToClient(&rect);
    EXPECT_EQ(rect.left, 15);
    EXPECT_EQ(rect.bottom, 95);
    child.GetClientRect(&rect);
    EXPECT_EQ(rect.right, 60);
    log.clear();
    // The position and size are the same as before, so no message is sent, even with repainting
    // requested.
    child.MoveWindow(15, 25, 60, 70, TRUE); // nothing changes: no message
    EXPECT_TRUE(log.empty());
}

namespace {
// One control shape: its class and scroll-bar styles, and the client size expected after it is
// moved to 120x80.
struct ScrollStripCase {
    const char* name;
    const char* className;
    DWORD style;
    LONG clientWidth;
    LONG clientHeight;
};

class ScrollStrips : public WindowTest, public ::testing::WithParamInterface<ScrollStripCase> {};
} // namespace

TEST_P(ScrollStrips, AScrollBarsStripIsNotPartOfTheClientArea)
{
    const ScrollStripCase& c = GetParam();
    // The expected sizes below assume 17-pixel bars, so the test stops if the metrics differ.
    ASSERT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
    ASSERT_EQ(GetSystemMetrics(SM_CYHSCROLL), 17);
    std::vector<Received> log;
    RecordingWnd top("top", log), window("window", log);
    ASSERT_TRUE(top.Create(nullptr, "t", WS_OVERLAPPEDWINDOW, Rect(100, 50, 300, 200), nullptr, 0));
    ASSERT_TRUE(window.Create(c.className, "", WS_CHILD | c.style, Rect(10, 20, 50, 50), &top, 2));
    log.clear();
    window.MoveWindow(10, 20, 120, 80, FALSE);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0].message, WM_SIZE);
    // Each bar takes 17 pixels off one side: 120 - 17 = 103 wide with a vertical bar, and 80 - 17
    // = 63 high with a horizontal one.
    EXPECT_EQ(log[0].lParam, MAKELPARAM(c.clientWidth, c.clientHeight));
    RECT client;
    window.GetClientRect(&client);
    EXPECT_EQ(client.right, c.clientWidth);
    EXPECT_EQ(client.bottom, c.clientHeight);
    // The client area starts at the window's corner.
    POINT corner{0, 0};
    window.ClientToScreen(&corner);
    // top's client origin is (100, 50) and the window sits at (10, 20) in it, so its client corner
    // lands at (110, 70), with no strip above it or to its left.
    EXPECT_EQ(corner.x, 110);
    EXPECT_EQ(corner.y, 70);
}

// Each case is named by its name field; the combo box case expects the full 120x80 because its
// WS_VSCROLL is not taken from its client area.
INSTANTIATE_TEST_SUITE_P(
    WindowModel, ScrollStrips,
    ::testing::Values(ScrollStripCase{"NoBars", "Static", 0, 120, 80},
                      ScrollStripCase{"VerticalBar", "Edit", WS_VSCROLL | ES_MULTILINE, 103, 80},
                      ScrollStripCase{"HorizontalBar", "ListBox", WS_HSCROLL, 120, 63},
                      ScrollStripCase{"BothBars", "ListBox", WS_VSCROLL | WS_HSCROLL, 103, 63},
                      ScrollStripCase{"AComboBoxsBarIsItsLists", "ComboBox", WS_VSCROLL | CBS_DROPDOWNLIST, 120, 80}),
    [](const ::testing::TestParamInfo<ScrollStripCase>& info) { return std::string(info.param.name); });

TEST_F(WindowModel, RedrawOffKeepsAWindowFromBeingPainted)
{
    std::vector<Received> log;
    RecordingWnd window("w", log);
    ASSERT_TRUE(window.Create(nullptr, "w", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(0, 0, 10, 10), nullptr, 0));
    // Drains the paint from creation first, so only later WM_PAINTs are counted.
    DrainMessages();
    log.clear();
    // With redraw off, invalidating leaves no WM_PAINT for the drain to dispatch.
    window.SendMessage(WM_SETREDRAW, FALSE);
    window.Invalidate();
    DrainMessages();
    EXPECT_TRUE(window.Messages(WM_PAINT, WM_PAINT).empty());
    window.SendMessage(WM_SETREDRAW, TRUE);
    // Once redraw is back on, UpdateWindow paints the still-invalid window at once and leaves
    // nothing for the next drain to paint.
    window.UpdateWindow();
    EXPECT_EQ(window.Messages(WM_PAINT, WM_PAINT).size(), 1u);
    DrainMessages(); // painted already
    EXPECT_EQ(window.Messages(WM_PAINT, WM_PAINT).size(), 1u);
}

TEST_F(WindowModel, TimersFireOnTheClockThatTestsAdvance)
{
    std::vector<Received> log;
    RecordingWnd window("w", log);
    ASSERT_TRUE(window.Create(nullptr, "w", WS_OVERLAPPEDWINDOW, Rect(0, 0, 10, 10), nullptr, 0));
    // SetTimer returns the id it was given, 1, and the timer is due every 100 ticks of the test
    // clock.
    EXPECT_EQ(window.SetTimer(1, 100), 1u);
    // At 99 ticks the first period has not passed; one more tick brings GetTickCount to 100 and
    // delivers the WM_TIMER.
    AdvanceClock(99);
    DrainMessages();
    EXPECT_TRUE(window.Messages(WM_TIMER, WM_TIMER).empty());
    AdvanceClock(1);
    EXPECT_EQ(GetTickCount(), 100u);
    DrainMessages();
    EXPECT_EQ(window.Messages(WM_TIMER, WM_TIMER).size(), 1u);
    // Many periods without a drain still leave one WM_TIMER in the queue.
    AdvanceClock(1000);
    // 1000 ticks cover ten periods, yet the queue holds a single WM_TIMER.
    EXPECT_EQ(Windows().PostedCount(), 1u);
    DrainMessages();
    EXPECT_EQ(window.Messages(WM_TIMER, WM_TIMER).size(), 2u);
    // KillTimer succeeds once; afterwards no WM_TIMER arrives, and a second kill returns FALSE.
    EXPECT_TRUE(window.KillTimer(1));
    AdvanceClock(1000);
    DrainMessages();
    EXPECT_EQ(window.Messages(WM_TIMER, WM_TIMER).size(), 2u);
    EXPECT_FALSE(window.KillTimer(1));
}

TEST_F(WindowModel, FontAndTextThroughTheirMessages)
{
    CWnd window;
    ASSERT_TRUE(window.Create(nullptr, "first", WS_OVERLAPPEDWINDOW, Rect(0, 0, 10, 10), nullptr, 0));
    window.SetWindowText("a longer text");
    char small[6];
    // A 6-byte buffer holds five characters plus the terminator; the return value is the count
    // copied, 5, while the full length stays 13.
    EXPECT_EQ(window.GetWindowText(small, sizeof small), 5);
    EXPECT_STREQ(small, "a lon");
    EXPECT_EQ(window.GetWindowTextLength(), 13);
    HFONT font = CreateFont(14, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    // WM_SETFONT stores the handle that GetFont then returns.
    window.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(window.GetFont(), font);
}
