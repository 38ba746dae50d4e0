// What the window model asks of a display driver with a user and tells it: message boxes
// and file dialogs, item changes of lists and trees, the close button, real time, and the
// environment's choice of driver.

#include "WindowTest.h"

#include "host/win/ComboBox.h"
#include "host/win/DisplayDriver.h"
#include "host/win/DriverChoice.h"
#include "host/win/FileDialog.h"
#include "host/win/ListBox.h"
#include "host/win/MessageBox.h"
#include "host/win/NullDisplayDriver.h"
#include "host/win/TabControl.h"
#include "host/win/TreeCtrl.h"
#include "host/win/UserInput.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

namespace {
// A driver with a user who answers boxes and file dialogs from lists, and records changes.
class UserDriver : public NullDisplayDriver {
public:
    // Answers taken from the front, one per box; once the list is empty ShowMessageBox returns
    // nullopt.
    std::vector<int> boxAnswers;
    std::vector<std::string> fileAnswers;
    std::vector<MessageBoxRecord> boxes;
    std::vector<FileDialogRequest> fileRequests;
    // Every WindowChanged call in arrival order; Count tallies the entries that match one window
    // and one kind of change.
    std::vector<std::pair<HWND, WindowChange>> changes;

    // Reports a user and a non-null driver, so the window model sends boxes, file dialogs and
    // changes here.
    bool HasUser() const override { return true; }
    bool IsNull() const override { return false; }
    void WindowChanged(HWND window, WindowChange change) override { changes.emplace_back(window, change); }
    // The box is recorded before the answer is looked up, so tests also see boxes that got no
    // answer.
    std::optional<int> ShowMessageBox(const MessageBoxRecord& box) override
    {
        boxes.push_back(box);
        if (boxAnswers.empty())
            return std::nullopt;
        int answer = boxAnswers.front();
        boxAnswers.erase(boxAnswers.begin());
        return answer;
    }
    // Works like ShowMessageBox: the request is logged, then the front answer is taken, or nullopt
    // when the list is empty.
    std::optional<std::string> ShowFileDialog(const FileDialogRequest& request) override
    {
        fileRequests.push_back(request);
        if (fileAnswers.empty())
            return std::nullopt;
        std::string answer = fileAnswers.front();
        fileAnswers.erase(fileAnswers.begin());
        return answer;
    }
    int Count(HWND window, WindowChange change) const
    {
        return static_cast<int>(std::count(changes.begin(), changes.end(), std::make_pair(window, change)));
    }
};

class DriverSeam : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The raw pointer is kept before ownership moves to the window model, so tests can set
        // answers and read logs on the installed driver.
        auto owned = std::make_unique<UserDriver>();
        driver = owned.get();
        Windows().SetDriver(std::move(owned));
    }
    UserDriver* driver = nullptr;
};
} // namespace

TEST_F(DriverSeam, AMessageBoxGoesToTheDriversUserUnlessAnAnswererIsInstalled)
{
    // The driver answers only while no answerer is installed: the scoped answerer below takes the
    // second box, and the driver's log stays at one.
    driver->boxAnswers = {IDNO};
    EXPECT_EQ(MessageBox(nullptr, "Save changes?", "zul", MB_YESNO), IDNO);
    ASSERT_EQ(driver->boxes.size(), 1u);
    EXPECT_EQ(driver->boxes[0].text, "Save changes?");
    {
        ScopedMessageBoxAnswerer answerer([](const MessageBoxRecord&) { return IDYES; });
        EXPECT_EQ(MessageBox(nullptr, "Again?", "zul", MB_YESNO), IDYES);
    }
    EXPECT_EQ(driver->boxes.size(), 1u) << "the installed answerer comes first";
}

TEST_F(DriverSeam, TheDesktopFileDialogIsAskedAgainWhileTheNameFailsTheChecks)
{
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "driver-seam-files";
    std::filesystem::create_directories(folder);
    const std::string existing = (folder / "there.zsf").string();
    std::ofstream(existing) << "x";
    // With OFN_FILEMUSTEXIST, "missing" plus the default extension does not exist, so a "File not
    // found." box (answered IDOK) comes up and the dialog is asked again; "there" gets ".zsf"
    // added and exists.
    driver->fileAnswers = {(folder / "missing").string(), (folder / "there").string()};
    driver->boxAnswers = {IDOK};
    CFileDialog open(TRUE, "zsf", "start.zsf", OFN_FILEMUSTEXIST, "Scripts (*.zsf)|*.zsf||");
    EXPECT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(open.GetPathName(), existing) << "the default extension is added";
    ASSERT_EQ(driver->fileRequests.size(), 2u);
    EXPECT_TRUE(driver->fileRequests[0].open);
    EXPECT_EQ(driver->fileRequests[0].fileName, "start.zsf");
    EXPECT_EQ(driver->fileRequests[0].filter, "Scripts (*.zsf)|*.zsf||");
    // The second request starts from the name the user gave, not from "start.zsf".
    EXPECT_EQ(driver->fileRequests[1].fileName, (folder / "missing").string());
    ASSERT_EQ(driver->boxes.size(), 1u);
    EXPECT_NE(driver->boxes[0].text.find("File not found."), std::string::npos);

    // An empty answer ends the dialog with IDCANCEL.
    driver->fileAnswers = {""};
    CFileDialog save(FALSE, "zsf");
    EXPECT_EQ(save.DoModal(), IDCANCEL) << "an empty answer is the user's Cancel";
    EXPECT_EQ(Windows().AllWindows().size(), 0u) << "no model dialog was made";
}

// The desktop answers with the file system's name (UTF-8): it enters the model as code page
// 1252, and a name the code page cannot hold, or one longer than the path limit, is refused
// with a box and asked again, never turned into another name.
TEST_F(DriverSeam, TheDesktopsFileNameEntersTheModelAsItsTextOrIsRefused)
{
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "driver-seam-names \xC3\xA4";
    std::filesystem::create_directories(folder);
    const std::string held = (folder / "vga \xC3\xA9.dat").string();
    const std::string notHeld = (folder / "vga \xC5\x91.dat").string();
    std::ofstream(held) << "x";
    std::ofstream(notHeld) << "x";
    // 1 + 200 + 1 + 100 = 302 characters, beyond the 259-character limit named in the expected
    // message.
    const std::string tooLong = "/" + std::string(200, 'd') + "/" + std::string(100, 'f');
    // Refused, refused, accepted: two boxes, each answered IDOK, and three file requests.
    driver->fileAnswers = {notHeld, tooLong, held};
    driver->boxAnswers = {IDOK, IDOK};
    CFileDialog open(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST);
    EXPECT_EQ(open.DoModal(), IDOK);
    const std::string base = testing::TempDir();
    // Each two-byte UTF-8 sequence in the path comes out as one byte; a separator is inserted only
    // when TempDir does not already end in '/'.
    EXPECT_EQ(open.GetPathName(), base + (base.empty() || base.back() == '/' ? "" : "/") +
                                      "driver-seam-names \xE4/vga \xE9.dat");
    ASSERT_EQ(driver->boxes.size(), 2u);
    // A character the code page cannot hold is shown as '?' in the box.
    EXPECT_NE(driver->boxes[0].text.find("vga ?.dat\nThe name holds characters that this program cannot keep."),
              std::string::npos)
        << driver->boxes[0].text;
    EXPECT_EQ(driver->boxes[1].text, tooLong + ": the path is longer than 259 characters") << "refused, not cut";
    ASSERT_EQ(driver->fileRequests.size(), 3u);
    std::filesystem::remove_all(folder);
}

TEST_F(DriverSeam, ItemChangesOfListsCombosTreesAndTabStripsAreToldToTheDriver)
{
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, "p", WS_OVERLAPPEDWINDOW, Rect(0, 0, 200, 200), nullptr, 0));
    CListBox list;
    CComboBox combo;
    CTreeCtrl tree;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, Rect(0, 0, 50, 50), &parent, 1));
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, Rect(0, 60, 50, 50), &parent, 2));
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, Rect(60, 0, 50, 50), &parent, 3));
    // List changes: two adds, one delete and ResetContent make the 4 Items changes counted below;
    // the combo's single add makes 1.
    list.AddString("a");
    list.AddString("b");
    list.DeleteString(0);
    combo.AddString("c");
    list.ResetContent();
    // Tree Items changes: two inserts, SetItem and DeleteItem make 4; selecting the root, then
    // deleting its branch, each count as a Selection change.
    HTREEITEM root = tree.InsertItem("root");
    tree.InsertItem("leaf", root);
    TVITEM bold;
    bold.mask = TVIF_STATE;
    bold.hItem = root;
    bold.state = TVIS_BOLD;
    bold.stateMask = TVIS_BOLD;
    tree.SetItem(bold);
    tree.SelectItem(root);
    tree.DeleteItem(root);
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, Rect(60, 60, 100, 50), &parent, 4));
    // Tab Items changes: two inserts and one delete make 3; SetCurSel in code and the user's pick
    // make 2 Selection changes.
    tabs.InsertItem(0, "One");
    tabs.InsertItem(1, "Two");
    tabs.SetCurSel(1);
    parent.ShowWindow(SW_SHOW);
    ASSERT_TRUE(UserPickItem(tabs.m_hWnd, 0));
    tabs.DeleteItem(1);
    EXPECT_EQ(driver->Count(tabs.m_hWnd, WindowChange::Items), 3);
    EXPECT_EQ(driver->Count(tabs.m_hWnd, WindowChange::Selection), 2) << "set in code, then picked";
    EXPECT_EQ(driver->Count(list.m_hWnd, WindowChange::Items), 4);
    EXPECT_EQ(driver->Count(combo.m_hWnd, WindowChange::Items), 1);
    EXPECT_EQ(driver->Count(tree.m_hWnd, WindowChange::Items), 4);
    EXPECT_GE(driver->Count(tree.m_hWnd, WindowChange::Selection), 2) << "selected, then gone with its branch";
}

TEST_F(DriverSeam, TheCloseButtonSendsCloseUnlessTheWindowIsDisabled)
{
    std::vector<Received> log;
    RecordingWnd frame("frame", log);
    ASSERT_TRUE(frame.Create(nullptr, "f", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(0, 0, 100, 100), nullptr, 0));
    // The hook returns true for WM_CLOSE; the frame still exists afterwards, as the activation at
    // the end shows.
    frame.hook = [](UINT message, WPARAM, LPARAM) { return message == WM_CLOSE; };
    // While disabled, the user can neither close nor activate the frame.
    frame.EnableWindow(FALSE);
    EXPECT_FALSE(UserCloseWindow(frame.m_hWnd));
    EXPECT_FALSE(UserActivateWindow(frame.m_hWnd));
    frame.EnableWindow(TRUE);
    EXPECT_TRUE(UserCloseWindow(frame.m_hWnd));
    // Only the enabled close reached the window, once.
    EXPECT_EQ(frame.Messages(WM_CLOSE, WM_CLOSE).size(), 1u);
    EXPECT_TRUE(UserActivateWindow(frame.m_hWnd));
    EXPECT_EQ(GetActiveWindow(), frame.m_hWnd);
}

TEST_F(DriverSeam, WhileFollowingRealTimeTheClockCatchesUpAndTimersFire)
{
    std::vector<Received> log;
    RecordingWnd window("t", log);
    ASSERT_TRUE(window.Create(nullptr, "t", WS_OVERLAPPEDWINDOW, Rect(0, 0, 10, 10), nullptr, 0));
    // Timer 7 is due every 20 ms; UntilNextTimer reports the full 20 because the clock has not
    // moved.
    SetTimer(window.m_hWnd, 7, 20, nullptr);
    EXPECT_EQ(Windows().UntilNextTimer(), 20);
    // Before FollowRealTime, syncing leaves the tick count at 0.
    Windows().SyncClock();
    EXPECT_EQ(GetTickCount(), 0u) << "the clock stands still until it follows real time";
    Windows().FollowRealTime(true);
    // After 30 ms of real time, the sync moves the clock at least 30 ms and posts the due timer.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    Windows().SyncClock();
    EXPECT_GE(GetTickCount(), 30u);
    EXPECT_EQ(Windows().UntilNextTimer() <= 20, true);
    ASSERT_EQ(Windows().PostedCount(), 1u);
    DrainMessages();
    ASSERT_EQ(window.Messages(WM_TIMER, WM_TIMER).size(), 1u);
    for (const Received& received : log) {
        if (received.message == WM_TIMER) {
            // Every WM_TIMER carries the timer id 7.
            EXPECT_EQ(received.wParam, 7u);
        }
    }

    // A timer set while the clock lags behind real time counts from now.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Set after a 300 ms sleep with no sync in between, while timer 7 is killed, so only timer 8
    // is pending.
    SetTimer(window.m_hWnd, 8, 1000, nullptr);
    KillTimer(window.m_hWnd, 7);
    Windows().SyncClock();
    // Above 850: the 1000 ms period starts at real time now, so the 300 ms the clock still has to
    // catch up does not shorten it to about 700.
    EXPECT_GT(Windows().UntilNextTimer(), 850);
}

TEST(DriverChoice, TheEnvironmentChoosesTheDriver)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        std::optional<DriverKind> kind;
    } cases[] = {
        {"nothing set", {}, DriverKind::Null},
        {"a display", {{"DISPLAY", ":0"}}, DriverKind::Qt},
        {"a Wayland display", {{"WAYLAND_DISPLAY", "wayland-0"}}, DriverKind::Qt},
        {"an empty display", {{"DISPLAY", ""}}, DriverKind::Null},
        {"a display and a step file", {{"DISPLAY", ":0"}, {"HOSTWIN_STEPS", "a.steps"}}, DriverKind::Null},
        {"null overrides a display", {{"DISPLAY", ":0"}, {"HOSTWIN_DRIVER", "null"}}, DriverKind::Null},
        {"qt overrides a step file", {{"HOSTWIN_STEPS", "a.steps"}, {"HOSTWIN_DRIVER", "Qt"}}, DriverKind::Qt},
        {"an unknown driver", {{"DISPLAY", ":0"}, {"HOSTWIN_DRIVER", "gtk"}}, std::nullopt},
    };
    // The lookup reads only the case's map, so the process's own environment has no effect on the
    // result.
    for (const Case& c : cases) {
        std::string why;
        auto lookup = [&](const char* name) -> const char* {
            auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(ChooseDriverKind(lookup, why), c.kind) << c.name;
        // A reason is given exactly when no driver kind is chosen, as for the unknown "gtk".
        EXPECT_EQ(why.empty(), c.kind.has_value()) << c.name << ": " << why;
    }
}

namespace {
// A restacking of child c of the children a, b, c (a on top), and the order it leaves.
struct RestackCase {
    const char* name;
    char moved;
    // Any other letter names a sibling: the moved child goes below it.
    char insertAfter; // 'T' top, 'B' bottom, 'x' a window that is no sibling, or a sibling
    UINT flags;
    const char* order;
};

// Walks from the first child through GW_HWNDNEXT, so the string reads from top to bottom.
std::string ChildOrder(HWND parent, const std::map<HWND, char>& names)
{
    std::string order;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        order += names.at(child);
    return order;
}

class Restacking : public DriverSeam, public ::testing::WithParamInterface<RestackCase> {};
} // namespace

TEST_P(Restacking, SetWindowPosMovesAChildAmongItsSiblingsAndTellsTheDriver)
{
    const RestackCase& c = GetParam();
    CWnd parent;
    CWnd other;
    ASSERT_TRUE(parent.Create(nullptr, "p", WS_OVERLAPPEDWINDOW, Rect(0, 0, 200, 200), nullptr, 0));
    ASSERT_TRUE(other.Create(nullptr, "o", WS_OVERLAPPEDWINDOW, Rect(0, 0, 200, 200), nullptr, 0));
    std::map<char, HWND> windows;
    std::map<HWND, char> names;
    for (char name : {'a', 'b', 'c'}) {
        // Each child's control id is its letter's code, so each has a distinct id.
        windows[name] = CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 50, 20, parent.m_hWnd,
                                       reinterpret_cast<HMENU>(static_cast<std::intptr_t>(name)), nullptr, nullptr);
        names[windows[name]] = name;
    }
    ASSERT_EQ(ChildOrder(parent.m_hWnd, names), "abc") << "the first child made lies on top";
    const HWND insertAfter = c.insertAfter == 'T'   ? HWND_TOP
                             : c.insertAfter == 'B' ? HWND_BOTTOM
                             : c.insertAfter == 'x' ? other.m_hWnd
                                                    : windows[c.insertAfter];
    // Cleared so that only the SetWindowPos call's changes are counted.
    driver->changes.clear();
    EXPECT_TRUE(SetWindowPos(windows[c.moved], insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | c.flags));
    EXPECT_EQ(ChildOrder(parent.m_hWnd, names), c.order);
    // A Stacking change is told only when the order really changes; keeping the same place, as in
    // the last four cases, tells nothing.
    const bool changed = std::string(c.order) != "abc";
    EXPECT_EQ(driver->Count(windows[c.moved], WindowChange::Stacking), changed ? 1 : 0);
    EXPECT_EQ(driver->Count(windows[c.moved], WindowChange::Position), 0) << "neither moved nor sized";
    // The tab order is the same list.
    EXPECT_EQ(GetNextDlgTabItem(parent.m_hWnd, nullptr, FALSE), windows[c.order[0]]);
}

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    DriverSeam, Restacking,
    ::testing::Values(RestackCase{"LastToTheTop", 'c', 'T', 0, "cab"},
                      RestackCase{"FirstToTheBottom", 'a', 'B', 0, "bca"},
                      RestackCase{"FirstUnderTheSecond", 'a', 'b', 0, "bac"},
                      RestackCase{"LastUnderTheFirst", 'c', 'a', 0, "acb"},
                      RestackCase{"NoZOrderKeepsThePlace", 'c', 'T', SWP_NOZORDER, "abc"},
                      RestackCase{"UnderItselfKeepsThePlace", 'b', 'b', 0, "abc"},
                      RestackCase{"UnderAWindowThatIsNoSibling", 'b', 'x', 0, "abc"},
                      RestackCase{"TheTopOneToTheTop", 'a', 'T', 0, "abc"}),
    [](const ::testing::TestParamInfo<RestackCase>& info) { return std::string(info.param.name); });
