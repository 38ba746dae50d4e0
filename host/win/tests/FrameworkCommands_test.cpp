// The framework's commands: the profile and its recent-file list, New, Save, Save As, Close,
// Exit and closing the main window with the save prompt, the bars and the Window menu.
#include "host/win/Application.h"
#include "host/win/ControlBars.h"
#include "host/win/DocTemplate.h"
#include "host/win/Document.h"
#include "host/win/FileDialog.h"
#include "host/win/Menu.h"
#include "host/win/MessageBox.h"
#include "host/win/Registry.h"
#include "host/win/StepAnswerer.h"
#include "host/win/UserInput.h"
#include "host/win/View.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"
#include "DocumentFrame.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "testsupport/FileBytes.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ReadFile;

// A document whose contents are the file's text.
class TextDocument : public CDocument {
public:
    // The file's bytes, unchanged. A test can therefore compare ReadFile on the saved file with
    // the edited text.
    std::string text;
    // Storing writes the text's bytes as they are. Loading first sizes the text to the archive's
    // length and then reads that many bytes into it, so an empty file gives an empty string.
    void Serialize(CArchive& archive) override
    {
        if (archive.IsStoring()) {
            archive.Write(text.data(), static_cast<UINT>(text.size()));
        } else {
            // Read fills the buffer that already exists, so the string must be sized to the file
            // before the call.
            text.assign(static_cast<std::size_t>(archive.GetLength()), '\0');
            archive.Read(text.data(), static_cast<UINT>(text.size()));
        }
    }
    // Appends to the text and marks the document modified, which is what makes Close and Exit ask
    // to save. For example, "old" edited with "+new" is saved as "old+new".
    void Edit(const std::string& more)
    {
        text += more;
        SetModifiedFlag(TRUE);
    }
};

// The document window that both templates create: a frame holding a single view.
class PlainFrame : public CMDIChildWnd {
public:
    CView view;

protected:
    BOOL OnCreateClient(CCreateContext* context) override
    {
        // The view is created as the first pane with a 10 by 10 rectangle. The resize test expects
        // it to fill the frame's client area afterwards.
        if (!view.Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, this, AFX_IDW_PANE_FIRST))
            return FALSE;
        // The view is attached to the document being created and made active, so the focus tests
        // expect the keys to go to this view.
        context->m_pCurrentDoc->AddView(&view);
        SetActiveView(&view);
        return TRUE;
    }
};

// Each test gets its own temporary folder and registry file. They are named after the process id
// and the test's name, so no two tests share them.
class FrameworkTest : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() /
                      ("hostwin-framework-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<CWinApp> app;
    std::unique_ptr<CMDIFrameWnd> main;
    std::unique_ptr<CMultiDocTemplate> docTemplate;

    void SetUp() override
    {
        Windows().Reset();
        fs::create_directories(folder);
        ::setenv("KIT_REGISTRY", (folder / "registry").c_str(), 1);
        // Runs after KIT_REGISTRY points into the test's folder, so each test starts with an empty
        // recent-file list.
        ResetRegistry();
        Start();
    }
    void TearDown() override
    {
        // ExitInstance runs and the objects are destroyed while their windows still exist; only
        // after that is the window system reset.
        Stop();
        Windows().Reset();
        ::unsetenv("KIT_REGISTRY");
        ResetRegistry();
        fs::remove_all(folder);
    }
    // The application's start-up: profile, template, main window with its bars.
    void Start()
    {
        // The application's name becomes the main window's caption, the caption of the save prompt
        // and a part of the profile's registry path.
        app = std::make_unique<CWinApp>("Test App");
        // Together with the application's name, this places the profile under Software\Test
        // Vendor\Test App of the current user, which the first test checks.
        app->SetRegistryKey("Test Vendor");
        // The recent-file list holds 3 entries, so a fourth opened file pushes out the oldest.
        app->LoadStdProfileSettings(3);
        // Template 129 makes a TextDocument and a PlainFrame for each document that is opened or
        // created new.
        docTemplate = std::make_unique<CMultiDocTemplate>(
            129, [] { return std::make_unique<TextDocument>(); }, [] { return std::make_unique<PlainFrame>(); });
        app->AddDocTemplate(docTemplate.get());
        main = std::make_unique<CMDIFrameWnd>();
        ASSERT_TRUE(main->LoadFrame(128));
        main->ShowWindow(SW_SHOW);
        // Commands and message boxes find the main window through this pointer.
        app->m_pMainWnd = main.get();
    }
    void Stop()
    {
        // Stop resets app, so a second Stop is a no-op unless Start has run again, as it does in
        // the first test.
        if (!app)
            return;
        // ExitInstance runs first: the first test finds the recent-file list in the registry after
        // Stop and reads it back after the next Start.
        app->ExitInstance();
        docTemplate.reset();
        main.reset();
        app.reset();
    }
    std::string MakeFile(const std::string& name, const std::string& text)
    {
        // Returns the full path, and the recent-file list compares and shows those paths.
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    TextDocument* Open(const std::string& path)
    {
        // Null when opening fails or when the document is not a TextDocument.
        return dynamic_cast<TextDocument*>(app->OpenDocumentFile(path.c_str()));
    }
    std::vector<std::string> RecentFiles() const
    {
        std::vector<std::string> paths;
        // Entry 0 is the newest, so the vector lists files newest first.
        for (int i = 0; i < app->GetRecentFileList()->GetCount(); ++i)
            paths.push_back((*app->GetRecentFileList())[i]);
        return paths;
    }
    // The command as a menu sends it; whether one of the frame's routes handled it.
    static void Command(CFrameWnd& frame, UINT id) { frame.SendMessage(WM_COMMAND, id, 0); }
    // Unlike Command, which drops the result, this tells whether the application, frame or
    // document handled the id.
    static BOOL Routed(CFrameWnd& frame, UINT id) { return frame.OnCmdMsg(id); }
};

TEST_F(FrameworkTest, TheRecentFileListKeepsThreeEntriesNewestFirstAcrossStarts)
{
    const std::string a = MakeFile("a.txt", "a"), b = MakeFile("b.txt", "b"), c = MakeFile("c.txt", "c"),
                      d = MakeFile("d.txt", "d");
    // Four opens into a list of three: a drops out, giving d, c, b.
    for (const std::string& path : {a, b, c, d})
        ASSERT_NE(Open(path), nullptr);
    EXPECT_EQ(RecentFiles(), (std::vector<std::string>{d, c, b}));
    // Opened again, b moves to the front.
    docTemplate->CloseAllDocuments();
    // After closing all documents, b opens again and moves to the front instead of being added a
    // second time; d and c move down one place.
    ASSERT_NE(Open(b), nullptr);
    EXPECT_EQ(RecentFiles(), (std::vector<std::string>{b, d, c}));
    Stop();
    // Under the current user's key named after the registry key and the application.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Test Vendor\\Test App\\Recent File List", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    RegCloseKey(key);
    // A fresh start reads the list back from the registry.
    Start();
    EXPECT_EQ(RecentFiles(), (std::vector<std::string>{b, d, c}));
    const fs::path start = fs::current_path();
    // Menu text is relative to the current folder: from the test folder, b is shown as "b.txt"
    // behind the "&1" accelerator.
    fs::current_path(folder);
    EXPECT_EQ(app->GetRecentFileList()->GetMenuText(0), "&1 b.txt");
    // The current folder is restored so that later tests do not depend on it.
    fs::current_path(start);
}

TEST_F(FrameworkTest, ARecentEntryReopensItsFileAndAGoneOneIsReportedAndRemoved)
{
    const std::string a = MakeFile("a.txt", "alpha"), b = MakeFile("b.txt", "beta");
    Open(a);
    Open(b);
    docTemplate->CloseAllDocuments();
    fs::remove(b);
    // Records every box that comes up and answers it with the default answer.
    ScopedMessageBoxAnswerer boxes;
    // Entry 1 is b (the newest): gone.
    Command(*main, ID_FILE_MRU_FILE1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // The box names the missing path.
    EXPECT_NE(boxes.Boxes()[0].text.find(b), std::string::npos);
    // The failed entry is removed, so a becomes entry 1; the next command opens a.
    EXPECT_EQ(RecentFiles(), (std::vector<std::string>{a}));
    Command(*main, ID_FILE_MRU_FILE1);
    ASSERT_EQ(docTemplate->GetDocuments().size(), 1u);
    EXPECT_EQ(dynamic_cast<TextDocument*>(docTemplate->GetDocuments()[0])->text, "alpha");
    // An entry beyond the list is no command.
    EXPECT_FALSE(app->OnCmdMsg(ID_FILE_MRU_FILE1 + 2));
}

TEST_F(FrameworkTest, NewMakesAnUntitledDocumentAndTheCaptionFollowsTheActiveDocument)
{
    // With no document open, the caption is just the application's name.
    EXPECT_EQ(main->GetWindowText(), "Test App");
    // The main frame routes the application's commands to the application.
    EXPECT_TRUE(Routed(*main, ID_FILE_NEW));
    ASSERT_EQ(docTemplate->GetDocuments().size(), 1u);
    CDocument* document = docTemplate->GetDocuments()[0];
    // New gives a document with no path: its title is "Untitled" and nothing is added to the
    // recent-file list.
    EXPECT_EQ(document->GetTitle(), "Untitled");
    EXPECT_EQ(main->GetWindowText(), "Test App - Untitled");
    EXPECT_TRUE(RecentFiles().empty());
    // The document is unmodified, so Close takes it away without asking.
    Command(*main, ID_FILE_CLOSE);
    EXPECT_TRUE(docTemplate->GetDocuments().empty());
    EXPECT_EQ(main->MDIGetActive(), nullptr);
    EXPECT_EQ(main->GetWindowText(), "Test App");
}

// One answer to the save prompt. The name becomes the test's suffix; answer is the value the box
// returns; staysOpen tells whether the document survives; onDisk is the file's expected text.
struct SavePromptCase {
    const char* name;
    int answer;
    bool staysOpen;
    const char* onDisk;
};

class SavePromptTest : public FrameworkTest, public ::testing::WithParamInterface<SavePromptCase> {};

TEST_P(SavePromptTest, CloseAsksToSaveAModifiedDocument)
{
    const std::string path = MakeFile("a.txt", "old");
    TextDocument* document = Open(path);
    ASSERT_NE(document, nullptr);
    document->Edit("+new");
    const int answer = GetParam().answer;
    // Every box is given this case's answer.
    ScopedMessageBoxAnswerer boxes([answer](const MessageBoxRecord&) { return answer; });
    Command(*main, ID_FILE_CLOSE);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // The prompt uses the file's name, not its full path, and the application's name as its
    // caption.
    EXPECT_EQ(boxes.Boxes()[0].text, "Save changes to a.txt?");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Test App");
    EXPECT_EQ(docTemplate->GetDocuments().size(), GetParam().staysOpen ? 1u : 0u);
    EXPECT_EQ(ReadFile(path), GetParam().onDisk);
}

// Yes saves and then closes; No closes without saving; Cancel keeps the document open and the file
// unchanged.
INSTANTIATE_TEST_SUITE_P(Answers, SavePromptTest,
                         ::testing::Values(SavePromptCase{"Yes", IDYES, false, "old+new"},
                                           SavePromptCase{"No", IDNO, false, "old"},
                                           SavePromptCase{"Cancel", IDCANCEL, true, "old"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameworkTest, ExitAsksForEveryModifiedDocumentAndCancelKeepsTheProgram)
{
    const std::string a = MakeFile("a.txt", "a"), b = MakeFile("b.txt", "b"), c = MakeFile("c.txt", "c");
    Open(a)->Edit("1");
    // b is not modified, so Exit never asks about it.
    Open(b);
    Open(c)->Edit("3");
    {
        // Yes for a, Cancel for c: nothing closes.
        std::vector<int> answers{IDYES, IDCANCEL};
        // Each box takes the next answer in order: a gets Yes, and c gets Cancel.
        ScopedMessageBoxAnswerer boxes([&](const MessageBoxRecord&) {
            const int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
        Command(*main, ID_APP_EXIT);
        // Two boxes, for a and c.
        EXPECT_EQ(boxes.Boxes().size(), 2u);
        EXPECT_TRUE(::IsWindow(main->m_hWnd));
        EXPECT_EQ(docTemplate->GetDocuments().size(), 3u);
        // The Yes for a was carried out before the Cancel stopped the exit, so a's save stays.
        EXPECT_EQ(ReadFile(a), "a1");
    }
    {
        ScopedMessageBoxAnswerer boxes([](const MessageBoxRecord&) { return IDNO; });
        // Closing the main window goes through the same save prompts as Exit.
        main->SendMessage(WM_CLOSE);
        EXPECT_EQ(boxes.Boxes().size(), 1u); // c only: a was saved
        EXPECT_EQ(boxes.Boxes()[0].text, "Save changes to c.txt?");
    }
    // The main window is checked only after the queued messages have been processed.
    Windows().DrainMessages();
    EXPECT_FALSE(::IsWindow(main->m_hWnd));
    EXPECT_TRUE(docTemplate->GetDocuments().empty());
    // No on c's prompt dropped its edit from disk.
    EXPECT_EQ(ReadFile(c), "c");
}

TEST_F(FrameworkTest, SaveAsAsksForTheNameInTheFileDialog)
{
    const std::string path = MakeFile("a.txt", "a");
    TextDocument* document = Open(path);
    document->Edit("b");
    const std::string target = (folder / "copy.txt").string();
    // The script expects the "Save As" dialog and checks that the control with id 1152 shows the
    // current path. It then sets the new name there and clicks the control with id 1.
    StepAnswerer steps("dialog \"Save As\"\nfind id 1152\nexpect \"" + path + "\"\nsettext \"" + target +
                       "\"\nfind id 1\nclick\n");
    {
        // The answerer is active only inside this block.
        ScopedUserAnswerer scope(steps);
        Command(*main, ID_FILE_SAVE_AS);
    }
    // Google Test evaluates the streamed message only when the check fails, so front() is called
    // only on a list that is not empty.
    EXPECT_TRUE(steps.Failures().empty()) << steps.Failures().front();
    EXPECT_EQ(ReadFile(target), "ab");
    // The original file keeps its old text.
    EXPECT_EQ(ReadFile(path), "a");
    EXPECT_EQ(document->GetPathName(), target);
    EXPECT_FALSE(document->IsModified());
    // The new name goes to the front of the recent-file list.
    EXPECT_EQ(RecentFiles().front(), target);
    // The captions follow the new name.
    EXPECT_EQ(DocumentFrame(document)->GetWindowText(), "copy.txt");
    EXPECT_EQ(main->GetWindowText(), "Test App - copy.txt");
    // Save then writes under the new name without asking.
    document->Edit("c");
    // Save uses the path that Save As set and asks for nothing.
    Command(*main, ID_FILE_SAVE);
    EXPECT_EQ(ReadFile(target), "abc");
}

TEST_F(FrameworkTest, SaveAsIntoAMissingFolderKeepsTheDialogOpen)
{
    TextDocument* document = Open(MakeFile("a.txt", "a"));
    const std::string missing = (folder / "none" / "x.txt").string();
    // After the click into the missing folder, the script answers the error box with OK. It then
    // expects the dialog to still be open and ends it with Cancel.
    StepAnswerer steps("dialog \"Save As\"\nfind id 1152\nsettext \"" + missing + "\"\nfind id 1\nclick\n" +
                       "answer ok\ndialog \"Save As\"\nend cancel\n");
    {
        ScopedUserAnswerer scope(steps);
        Command(*main, ID_FILE_SAVE_AS);
    }
    EXPECT_TRUE(steps.Failures().empty()) << steps.Failures().front();
    ASSERT_EQ(steps.Boxes().size(), 1u);
    EXPECT_NE(steps.Boxes()[0].text.find("Path does not exist"), std::string::npos);
    EXPECT_FALSE(fs::exists(missing));
    // The cancelled dialog leaves the document's path unchanged.
    EXPECT_NE(document->GetPathName(), missing);
}

namespace {
bool BarShown(const CFrameWnd& frame, UINT barId)
{
    // Bars are found as the frame's children by their command id; a bar that does not exist counts
    // as hidden.
    CWnd* bar = frame.GetDlgItem(static_cast<int>(barId));
    return bar && bar->IsWindowVisible();
}
} // namespace

TEST_F(FrameworkTest, TheBarCommandsShowAndHideTheBars)
{
    CStatusBar status;
    CToolBar tools;
    ASSERT_TRUE(status.Create(main.get()));
    ASSERT_TRUE(tools.CreateEx(main.get(), TBSTYLE_FLAT));
    // A new bar is visible, and its child id is ID_VIEW_STATUS_BAR.
    EXPECT_TRUE(BarShown(*main, ID_VIEW_STATUS_BAR));
    Command(*main, ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(BarShown(*main, ID_VIEW_STATUS_BAR));
    EXPECT_TRUE(BarShown(*main, ID_VIEW_TOOLBAR));
    Command(*main, ID_VIEW_TOOLBAR);
    // Each command toggles its own bar: the tool bar goes and the status bar comes back.
    Command(*main, ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(BarShown(*main, ID_VIEW_STATUS_BAR));
    EXPECT_FALSE(BarShown(*main, ID_VIEW_TOOLBAR));
}

namespace {
// A window's rectangle in its parent's client coordinates.
RECT PlaceIn(const CWnd& parent, const CWnd& window)
{
    RECT rect;
    window.GetWindowRect(&rect);
    // Converts the screen rectangle into the parent's client coordinates.
    parent.ScreenToClient(&rect);
    return rect;
}

void ExpectRect(const RECT& rect, const RECT& expected, const char* what)
{
    EXPECT_EQ(rect.left, expected.left) << what;
    EXPECT_EQ(rect.top, expected.top) << what;
    EXPECT_EQ(rect.right, expected.right) << what;
    EXPECT_EQ(rect.bottom, expected.bottom) << what;
}
} // namespace

TEST_F(FrameworkTest, AResizedFrameLaysOutItsBarsAndItsClient)
{
    CToolBar tools;
    CStatusBar status;
    ASSERT_TRUE(tools.CreateEx(main.get(), TBSTYLE_FLAT)); // 26 high at the top
    ASSERT_TRUE(status.Create(main.get()));                // 20 high at the bottom
    TextDocument* document = Open(MakeFile("a.txt", "a"));
    ASSERT_NE(document, nullptr);
    auto* child = dynamic_cast<PlainFrame*>(DocumentFrame(document));
    ASSERT_NE(child, nullptr);
    // Recorded before the resize to show that the document window does not move.
    const RECT childBefore = PlaceIn(*main, *child);

    // The person drags the main window's corner: the bars take the new width, the status bar
    // the new bottom, and the document windows keep their places in the area between them.
    ASSERT_TRUE(UserMoveWindow(main->m_hWnd, RECT{30, 40, 830, 640}));
    RECT window;
    main->GetWindowRect(&window);
    // The window is 800 by 600. In its client area the tool bar takes rows 0 to 26 and the status
    // bar takes rows 580 to 600. The document area lies between them, from 26 to 580.
    ExpectRect(window, RECT{30, 40, 830, 640}, "main window");
    ExpectRect(PlaceIn(*main, tools), RECT{0, 0, 800, 26}, "tool bar");
    ExpectRect(PlaceIn(*main, status), RECT{0, 580, 800, 600}, "status bar");
    ExpectRect(main->GetMDIClientArea(), RECT{0, 26, 800, 580}, "document area");
    ExpectRect(PlaceIn(*main, *child), childBefore, "document window");

    // A bar that goes gives its room to the area; a smaller window takes the status bar up.
    Command(*main, ID_VIEW_TOOLBAR);
    // Without the tool bar, the document area starts at 0.
    ExpectRect(main->GetMDIClientArea(), RECT{0, 0, 800, 580}, "document area without tool bar");
    // MoveWindow takes a width and height: 500 by 300, so the status bar moves up to rows 280 to
    // 300.
    main->MoveWindow(30, 40, 500, 300);
    ExpectRect(PlaceIn(*main, status), RECT{0, 280, 500, 300}, "status bar of the smaller window");

    // A document window's view fills the window's client area whatever its size.
    child->MoveWindow(0, 0, 321, 123);
    ExpectRect(PlaceIn(*child, child->view), RECT{0, 0, 321, 123}, "view");
}

TEST_F(FrameworkTest, TheWindowMenuArrangesTheDocumentWindows)
{
    CToolBar tools;
    ASSERT_TRUE(tools.CreateEx(main.get(), TBSTYLE_FLAT)); // 26 high at the top
    // With the 26-high tool bar, the document area is 600 wide and runs from 26 to 426, so it is
    // 400 high.
    main->MoveWindow(0, 0, 600, 426);
    Open(MakeFile("a.txt", "a"));
    Open(MakeFile("b.txt", "b"));
    auto rects = [&] {
        std::vector<RECT> all;
        for (CDocument* document : docTemplate->GetDocuments()) {
            RECT rect;
            DocumentFrame(document)->GetWindowRect(&rect);
            main->ScreenToClient(&rect);
            all.push_back(rect);
        }
        return all;
    };
    // Cascade shifts each window by one caption height.
    const int step = GetSystemMetrics(SM_CYCAPTION);
    Command(*main, ID_WINDOW_CASCADE);
    std::vector<RECT> cascade = rects();
    // The first window sits at the area's top-left corner; the second is shifted one step each way
    // and reaches the area's bottom-right corner.
    EXPECT_EQ(cascade[0].left, 0);
    EXPECT_EQ(cascade[0].top, 26);
    EXPECT_EQ(cascade[1].left, step);
    EXPECT_EQ(cascade[1].top, 26 + step);
    EXPECT_EQ(cascade[1].right, 600);
    EXPECT_EQ(cascade[1].bottom, 426);
    // Tiling splits the 400-high area into two 200-high strips, 26 to 226 and 226 to 426, each the
    // full 600 wide.
    Command(*main, ID_WINDOW_TILE_HORZ);
    std::vector<RECT> tiles = rects();
    EXPECT_EQ(tiles[0].top, 26);
    EXPECT_EQ(tiles[0].bottom, 226);
    EXPECT_EQ(tiles[1].top, 226);
    EXPECT_EQ(tiles[1].bottom, 426);
    EXPECT_EQ(tiles[1].right - tiles[1].left, 600);
    Command(*main, ID_WINDOW_ARRANGE);
    // Arranging leaves the tiled positions as they were.
    EXPECT_EQ(rects()[1].top, 226);
}

TEST_F(FrameworkTest, TheWindowMenuListsTheDocumentWindowsAndActivatesTheOneChosen)
{
    // Document windows whose menu (resource 3) has a Window menu.
    CMultiDocTemplate windows(
        3, [] { return std::make_unique<TextDocument>(); }, [] { return std::make_unique<PlainFrame>(); });
    // The Window menu of the main window's menu bar after it was brought up to date, as
    // "text" or "text [x]" for a checked item.
    auto windowMenu = [&] {
        std::vector<std::string> shown;
        HMENU bar = ::GetMenu(main->m_hWnd);
        // Item 1 of the menu bar is expected to be the Window menu; if it is missing, the lambda
        // returns an empty list.
        if (!bar || bar->items.size() < 2 || !bar->items[1].IsPopup())
            return shown;
        // WM_INITMENUPOPUP makes the frame bring the window list up to date before it is read. The
        // low word of lParam is the menu's position.
        main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(bar->items[1].popup.get()), 1);
        for (const MenuItem& item : bar->items[1].popup->items)
            shown.push_back(item.separator ? "-" : item.text + (item.checked ? " [x]" : ""));
        return shown;
    };
    // Both documents come from the template whose menu has a Window menu, so that is the menu the
    // main window's bar shows.
    CDocument* a = windows.OpenDocumentFile(MakeFile("a.txt", "a").c_str());
    CDocument* b = windows.OpenDocumentFile(MakeFile("b.txt", "b").c_str());
    ASSERT_TRUE(a && b);
    // Windows are numbered in the order they were opened; b was opened last, so it is active and
    // checked.
    EXPECT_EQ(windowMenu(), (std::vector<std::string>{"&Cascade", "&Tile", "-", "&1 a.txt", "&2 b.txt [x]"}));

    EXPECT_EQ(UserChooseMenuItem(*main, "&Window/&1 a.txt"), MenuChoice::Chosen);
    // Processes the activation that choosing the item causes.
    Windows().DrainMessages();
    EXPECT_EQ(main->MDIGetActive(), DocumentFrame(a));
    EXPECT_EQ(main->GetWindowText(), "Test App - a.txt");
    // The focus may sit on the frame or on one of its children, such as its view.
    EXPECT_TRUE(::GetFocus() == DocumentFrame(a)->m_hWnd || ::IsChild(DocumentFrame(a)->m_hWnd, ::GetFocus()));
    EXPECT_EQ(windowMenu(), (std::vector<std::string>{"&Cascade", "&Tile", "-", "&1 a.txt [x]", "&2 b.txt"}));

    // A new name is listed at once; a closed window leaves the list.
    b->SetPathName((folder / "c.txt").string().c_str(), FALSE);
    // The new name shows on the next refresh of the menu.
    EXPECT_EQ(windowMenu(), (std::vector<std::string>{"&Cascade", "&Tile", "-", "&1 a.txt [x]", "&2 c.txt"}));
    // Closes a, which is active: b becomes active and the list is renumbered from &1.
    Command(*main, ID_FILE_CLOSE);
    EXPECT_EQ(main->MDIGetActive(), DocumentFrame(b));
    EXPECT_EQ(windowMenu(), (std::vector<std::string>{"&Cascade", "&Tile", "-", "&1 c.txt [x]"}));
}

// The keys go to the active view of the document window that opens, that is opened again,
// that a click activates and that becomes active when the active one closes; a window that
// runs modally over the main window keeps them.
TEST_F(FrameworkTest, ADocumentWindowThatOpensOrIsActivatedGivesTheFocusToItsActiveView)
{
    CMultiDocTemplate windows(
        3, [] { return std::make_unique<TextDocument>(); }, [] { return std::make_unique<PlainFrame>(); });
    auto viewOf = [&](CDocument* document) {
        auto* frame = dynamic_cast<PlainFrame*>(DocumentFrame(document));
        // Null when the frame is missing or is not a PlainFrame.
        return frame ? frame->view.m_hWnd : nullptr;
    };
    const std::string aPath = MakeFile("a.txt", "a");
    CDocument* a = windows.OpenDocumentFile(aPath.c_str());
    ASSERT_TRUE(a);
    EXPECT_EQ(::GetFocus(), viewOf(a));
    CDocument* b = windows.OpenDocumentFile(MakeFile("b.txt", "b").c_str());
    ASSERT_TRUE(b);
    EXPECT_EQ(::GetFocus(), viewOf(b));
    // Opening a path that is already open returns the same document and activates its window
    // again.
    EXPECT_EQ(windows.OpenDocumentFile(aPath.c_str()), a);
    EXPECT_EQ(::GetFocus(), viewOf(a));
    ASSERT_TRUE(UserActivateWindow(DocumentFrame(b)->m_hWnd));
    EXPECT_EQ(::GetFocus(), viewOf(b));
    // Closing b, the active window, activates a and gives the focus to a's view.
    Command(*main, ID_FILE_CLOSE);
    EXPECT_EQ(main->MDIGetActive(), DocumentFrame(a));
    EXPECT_EQ(::GetFocus(), viewOf(a));

    CWnd box;
    // An owned popup, with the main window disabled below, stands in for a window running modally
    // over it.
    ASSERT_TRUE(box.Create(nullptr, "box", WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50}, main.get(), 0));
    box.SetFocus();
    main->EnableWindow(FALSE);
    CDocument* c = windows.OpenDocumentFile(MakeFile("c.txt", "c").c_str());
    ASSERT_TRUE(c);
    // c becomes the active window, but the focus stays in the box.
    EXPECT_EQ(main->MDIGetActive(), DocumentFrame(c));
    EXPECT_EQ(::GetFocus(), box.m_hWnd);
    // The main window is enabled again before the test ends.
    main->EnableWindow(TRUE);
}

TEST(RecentFileList, LongPathsAreShownByTheirFirstFolderAndName)
{
    // A list made on its own: first command id, section name, entry format and 3 entries.
    CRecentFileList list(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 3);
    list.Add("/a.dat");
    list.Add("/home/someone/projects/images/vga.dat");
    // Each Add goes to the front, so index 0 is the C: path and index 2 is "/a.dat".
    list.Add("C:\\Images\\Board\\Revision 3\\Release\\vga.dat");
    const std::string elsewhere = "/elsewhere";
    // With a limit of 30, the 42-character and 37-character paths keep only their first folder and
    // their name, with "..." between. The short path stays whole.
    EXPECT_EQ(list.GetDisplayName(0, 30, &elsewhere), "C:\\...\\vga.dat");
    EXPECT_EQ(list.GetDisplayName(1, 30, &elsewhere), "/home/.../vga.dat");
    EXPECT_EQ(list.GetDisplayName(2, 30, &elsewhere), "/a.dat");
    // An index past the end gives an empty string.
    EXPECT_EQ(list.GetDisplayName(3), "");
    // A file of the current folder is shown by its name.
    const std::string projects = "/home/someone/projects/images";
    // A file in the given current folder is shown by its name alone.
    EXPECT_EQ(list.GetDisplayName(1, 30, &projects), "vga.dat");
}

} // namespace
