// What a display driver reads of a window without a message: place, text, font, whether it is
// going, the windows it owns, and the framework object a handle names.

#include "WindowTest.h"

#include "host/win/ControlBars.h"
#include "host/win/FrameWnd.h"
#include "host/win/Font.h"
#include "host/win/RichEditView.h"
#include "host/win/ScrollView.h"
#include "host/win/WindowFacts.h"

#include <algorithm>

namespace {
// Compares all four edges; RECT has no equality operator of its own.
bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// True when any entry of the log, filled by the RecordingWnd windows that share it, is `message`.
bool Got(const std::vector<Received>& log, UINT message)
{
    return std::any_of(log.begin(), log.end(), [message](const Received& r) { return r.message == message; });
}
} // namespace

using WindowFacts = WindowTest;

// The values read are those after MoveWindow and SetWindowText, yet neither window may receive any
// message while they are read.
TEST_F(WindowFacts, PlaceTextAndFontAreTheModelsAndAskNoMessage)
{
    std::vector<Received> log;
    RecordingWnd frame("frame", log);
    RecordingWnd child("child", log);
    ASSERT_TRUE(frame.Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, Rect(40, 30, 400, 300), nullptr, 0));
    ASSERT_TRUE(child.Create(nullptr, "Name:", WS_CHILD | WS_VISIBLE, Rect(5, 7, 100, 20), &frame, 1));
    CFont font;
    LOGFONT description{};
    description.lfHeight = -11;
    ASSERT_TRUE(font.CreateFontIndirect(&description));
    child.SetFont(&font);
    MoveWindow(frame.m_hWnd, 50, 60, 300, 200, TRUE);
    SetWindowText(child.m_hWnd, "Full name:");
    // Drops the messages from creation, SetFont, the move and the text change, so only the lookups
    // below could add entries.
    log.clear();

    EXPECT_TRUE(Same(WindowPlaceOf(frame.m_hWnd), Rect(50, 60, 300, 200))); // the screen's
    EXPECT_TRUE(Same(WindowPlaceOf(child.m_hWnd), Rect(5, 7, 100, 20)));    // the parent's client's
    EXPECT_EQ(WindowTextOf(frame.m_hWnd), "Main");
    EXPECT_EQ(WindowTextOf(child.m_hWnd), "Full name:");
    EXPECT_EQ(WindowFontOf(child.m_hWnd), static_cast<HFONT>(font.GetSafeHandle()));
    // No font was ever set on the frame, so its lookup gives null.
    EXPECT_EQ(WindowFontOf(frame.m_hWnd), nullptr);
    EXPECT_FALSE(Got(log, WM_GETTEXT));
    EXPECT_FALSE(Got(log, WM_GETFONT));
    EXPECT_TRUE(log.empty());
}

// A handle of a destroyed window and a null handle are treated alike: each lookup gives its empty
// value.
TEST_F(WindowFacts, AHandleOfNoWindowReadsAsNothing)
{
    CWnd window;
    ASSERT_TRUE(window.Create(nullptr, "gone", WS_OVERLAPPEDWINDOW, Rect(1, 2, 3, 4), nullptr, 0));
    HWND handle = window.m_hWnd;
    window.DestroyWindow();
    for (HWND none : {handle, static_cast<HWND>(nullptr)}) {
        EXPECT_TRUE(Same(WindowPlaceOf(none), RECT{0, 0, 0, 0}));
        EXPECT_EQ(WindowTextOf(none), "");
        EXPECT_EQ(WindowFontOf(none), nullptr);
        EXPECT_FALSE(IsWindowBeingDestroyed(none));
        EXPECT_TRUE(OwnedWindowsOf(none).empty());
        EXPECT_EQ(FrameOf(none), nullptr);
        EXPECT_EQ(ToolBarOf(none), nullptr);
    }
}

// Destroying the owner also destroys the popup it owns. While the popup's WM_DESTROY runs, both
// windows report they are going. Afterwards the owner's handle reads false again, since it no
// longer names a window.
TEST_F(WindowFacts, AWindowIsBeingDestroyedOnlyWhileItsDestructionRuns)
{
    std::vector<Received> log;
    RecordingWnd owner("owner", log);
    RecordingWnd owned("owned", log);
    ASSERT_TRUE(owner.Create(nullptr, "owner", WS_OVERLAPPEDWINDOW, Rect(0, 0, 100, 100), nullptr, 0));
    ASSERT_TRUE(owned.Create(nullptr, "owned", WS_POPUP, Rect(0, 0, 50, 50), &owner, 0));
    EXPECT_EQ(OwnedWindowsOf(owner.m_hWnd), (std::vector<HWND>{owned.m_hWnd}));
    EXPECT_TRUE(OwnedWindowsOf(owned.m_hWnd).empty());
    EXPECT_FALSE(IsWindowBeingDestroyed(owner.m_hWnd));
    HWND ownerHandle = owner.m_hWnd;
    HWND ownedHandle = owned.m_hWnd;
    bool ownerGoing = false;
    bool ownedGoing = false;
    // The hook only records; it returns false for every message.
    owned.hook = [&](UINT message, WPARAM, LPARAM) {
        if (message == WM_DESTROY) {
            ownerGoing = IsWindowBeingDestroyed(ownerHandle);
            ownedGoing = IsWindowBeingDestroyed(ownedHandle);
        }
        return false;
    };
    owner.DestroyWindow();
    EXPECT_TRUE(ownerGoing);
    EXPECT_TRUE(ownedGoing);
    EXPECT_FALSE(IsWindowBeingDestroyed(ownerHandle));
}

// Each kind of framework object, and which of the lookups name it.
TEST_F(WindowFacts, EachLookupNamesItsOwnKindOfObjectOnly)
{
    // Builds one window of each framework class, plus a plain one, and checks every lookup against
    // each window.
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "frame", WS_OVERLAPPEDWINDOW, Rect(0, 0, 400, 300), nullptr, 0));
    CMDIFrameWnd main;
    ASSERT_TRUE(main.Create(nullptr, "main", WS_OVERLAPPEDWINDOW, Rect(0, 0, 400, 300), nullptr, 0));
    CMDIChildWnd document;
    ASSERT_TRUE(document.Create(nullptr, "doc", WS_CHILD, Rect(0, 0, 200, 100), &main, 0));
    CToolBar tools;
    ASSERT_TRUE(tools.CreateEx(&frame, 0));
    CStatusBar status;
    ASSERT_TRUE(status.Create(&frame));
    CScrollView scroll;
    ASSERT_TRUE(scroll.Create(nullptr, "", WS_CHILD | WS_VSCROLL, Rect(0, 0, 100, 100), &frame, 1));
    CRichEditView rich;
    ASSERT_TRUE(rich.Create(nullptr, "", WS_CHILD, Rect(0, 0, 100, 100), &frame, 2));
    CWnd plain;
    ASSERT_TRUE(plain.Create(nullptr, "", WS_CHILD, Rect(0, 0, 10, 10), &frame, 3));

    // One row per window: the object each lookup must return, or null where that lookup must name
    // nothing.
    struct Case {
        const char* name;
        HWND window;
        CFrameWnd* frame;
        CMDIFrameWnd* main;
        CMDIChildWnd* document;
        CToolBar* tools;
        CStatusBar* status;
        CScrollView* scroll;
        CRichEditView* rich;
    };
    // A main window and a document window also count as frames, so their frame column names
    // themselves. The edit control inside the rich-edit view and the plain window match no lookup.
    const Case cases[] = {
        {"frame", frame.m_hWnd, &frame, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"main window", main.m_hWnd, &main, &main, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"document window", document.m_hWnd, &document, nullptr, &document, nullptr, nullptr, nullptr, nullptr},
        {"tool bar", tools.m_hWnd, nullptr, nullptr, nullptr, &tools, nullptr, nullptr, nullptr},
        {"status bar", status.m_hWnd, nullptr, nullptr, nullptr, nullptr, &status, nullptr, nullptr},
        {"scroll view", scroll.m_hWnd, nullptr, nullptr, nullptr, nullptr, nullptr, &scroll, nullptr},
        {"rich-edit view", rich.m_hWnd, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &rich},
        {"its edit", rich.GetEditCtrl().m_hWnd, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"plain window", plain.m_hWnd, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    // SCOPED_TRACE labels any failure with the row's name, and the ASSERT stops the test at a row
    // whose window does not exist.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(IsWindow(c.window));
        EXPECT_EQ(FrameOf(c.window), c.frame);
        EXPECT_EQ(MainFrameOf(c.window), c.main);
        EXPECT_EQ(DocumentWindowOf(c.window), c.document);
        EXPECT_EQ(ToolBarOf(c.window), c.tools);
        EXPECT_EQ(StatusBarOf(c.window), c.status);
        EXPECT_EQ(ScrollViewOf(c.window), c.scroll);
        EXPECT_EQ(RichEditViewOf(c.window), c.rich);
    }
}
