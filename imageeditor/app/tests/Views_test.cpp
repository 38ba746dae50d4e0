/*
 * Tests the document window that ViewsTest builds. It covers the three views and their splitter
 * sizes, row layout and scrolling in the page view, and path selection in the page tree. It also
 * covers how a save or a view hint rebuilds the tree, the help pane and its freezing, tool tips on
 * shortened captions, pane switching and captions. HelpTest and HelpFolderTest check where the
 * main frame looks for the help file, what it asks the HTML help viewer for, and the error boxes.
 * These, and the status bar test, use the main frame without opening a document.
 */
#include "ViewsTestSupport.h"

#include <filesystem>
#include <functional>
#include <vector>

#include "host/win/HtmlHelp.h"
#include "host/win/Module.h"
#include "host/win/UserInput.h"
#include "host/win/WinGdi.h"
#include "host/win/WindowApi.h"
#include "imageeditor/document/ZulHints.h"
#include "imageeditor/ui/CZulTitleStatic.h"
#include "imageeditor/ui/FontSet.h"
#include "testsupport/TemporaryFolder.h"

namespace {
// The height of the outer splitter's row: its pane fills it.
int RowHeight(const CChildFrame& frame, int row)
{
    // The splitter is reached through a non-const frame. A row without a pane counts as height 0.
    CWnd* pane = const_cast<CChildFrame&>(frame).GetOuterSplitter().GetPane(row, 0);
    if (!pane)
        return 0;
    RECT rect{};
    // Screen coordinates, but only the height is used.
    pane->GetWindowRect(&rect);
    return rect.bottom - rect.top;
}
} // namespace

TEST_F(ViewsTest, TheDocumentsViewsArePageTreePageViewHelpPane)
{
    Open();
    const auto& views = doc->GetViews();
    // The document's views come in order: tree, page view, help view.
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[0], &frame->GetTreeView());
    EXPECT_EQ(views[1], &frame->GetPageView());
    EXPECT_EQ(views[2], &frame->GetHelpView());
    RECT tree;
    frame->GetTreeView().GetClientRect(&tree);
    // A client rectangle starts at 0, so its right edge is the tree's width.
    EXPECT_EQ(tree.right, CChildFrame::TreeWidth);
}

TEST_F(ViewsTest, TheHelpPaneKeepsAFifthOfTheFrameHeight)
{
    Open();
    // The help row is recomputed on every resize as a fifth: 500 gives 400 and 100, and 600 gives
    // 480 and 120.
    frame->MoveWindow(0, 0, 640, 500);
    EXPECT_EQ(RowHeight(*frame, 0), 400);
    EXPECT_EQ(RowHeight(*frame, 1), 100);
    frame->MoveWindow(0, 0, 640, 600);
    EXPECT_EQ(RowHeight(*frame, 0), 480);
    EXPECT_EQ(RowHeight(*frame, 1), 120);
    RECT help;
    frame->GetHelpView().GetClientRect(&help);
    // The help view fills its whole row, 120 high and 640 wide.
    EXPECT_EQ(help.bottom, 120);
    EXPECT_EQ(help.right, 640);
}

TEST_F(ViewsTest, TheFirstPageIsShownWithRowsFiveApartAndItsScrollHeight)
{
    Open();
    // Opening selects the first top-level page.
    EXPECT_EQ(SelectedPath(), "\\One");
    CZulView& view = frame->GetPageView();
    EXPECT_EQ(view.GetTitle().GetWindowText(), "One");
    ASSERT_EQ(driver->rects.size(), 3u);
    // Each row is 20 high with 5 between, so tops go 35, 60, 85.
    const int tops[] = {35, 60, 85};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(driver->rects[i].top, tops[i]) << i;
        EXPECT_EQ(driver->rects[i].bottom - driver->rects[i].top, 20) << i;
        EXPECT_EQ(driver->rects[i].left, 5);
        EXPECT_EQ(driver->ids[i], 200 + static_cast<int>(i));
    }
    // The last row ends at 35 + 3 * 25 - 5 = 105, and the scroll height adds another 5 to that,
    // giving 110.
    EXPECT_EQ(view.GetTotalSize().cy, 110);
    RECT client;
    view.GetClientRect(&client);
    // Rows keep a 5-pixel margin on both sides of the client area.
    EXPECT_EQ(driver->rects[0].right, client.right - 5);
    EXPECT_TRUE(view.IsWindowVisible());
    // The rows in the normal row font, the title in the title font.
    EXPECT_EQ(driver->rows[0]->GetFont(), static_cast<HFONT>(*Fonts().Normal()));
    // The title uses its own font, not the row font.
    EXPECT_EQ(view.GetTitle().GetFont(), static_cast<HFONT>(*Fonts().Get(true, false, false, false)));
}

TEST_F(ViewsTest, ARowRequestsTheRelayoutWithEverySizeChange)
{
    // Keeps the raw parameters of every WM_SIZE the row receives.
    class SizeRecorder : public CWnd {
    public:
        std::vector<std::pair<WPARAM, LPARAM>> sizes;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_SIZE)
                sizes.emplace_back(wParam, lParam);
            return CWnd::WindowProc(message, wParam, lParam);
        }
    };
    Open();
    CZulView& view = frame->GetPageView();
    SizeRecorder row;
    ASSERT_TRUE(row.Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{5, 200, 100, 220}, &view, 300));
    // Sizes from creating the row are dropped, so only those from the view's move are checked.
    row.sizes.clear();
    view.MoveWindow(0, 0, 300, 150);
    ASSERT_FALSE(row.sizes.empty());
    // The view asks its rows to relayout with wParam -1 rather than a real size type. lParam packs
    // the height in the high word and the client width in the low word.
    EXPECT_EQ(row.sizes.back().first, static_cast<WPARAM>(-1));
    // The rows share the client area, which ends at the vertical scroll bar's strip.
    const int client = 300 - GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(row.sizes.back().second, static_cast<LPARAM>((150 << 16) | client));
    RECT extent{};
    view.GetRowExtent(extent);
    EXPECT_EQ(extent.left, 5);
    // The row extent is the client width less 5 on each side. The title below is one margin wider.
    EXPECT_EQ(extent.right, client - 5);
    RECT title;
    view.GetTitle().GetWindowRect(&title);
    EXPECT_EQ(title.right - title.left, client - 5);
}

TEST_F(ViewsTest, TabMovesThroughTheRowsAndWrapsScrollingThemIntoView)
{
    Open();
    // Selecting Two replaces One's three edits with Two's twelve.
    frame->GetTreeView().SelectByPath("\\Two");
    CZulView& view = frame->GetPageView();
    ASSERT_EQ(driver->rows.size(), 12u);
    // A view lower than its rows: 12 rows end at 35 + 12 * 25 - 5 = 330.
    view.MoveWindow(0, 0, 300, 150);
    driver->rows[0]->SetFocus();
    // Row 1 already lies inside the 150-pixel window, so the focus moves without scrolling.
    view.OnCmdMsg(CZulView::ID_NEXT_ROW);
    EXPECT_EQ(CWnd::GetFocus(), driver->rows[1].get());
    EXPECT_EQ(view.GetScrollPosition().y, 0);
    // Ten more steps reach row 11, far below 150, so the view scrolls until that row's bottom is
    // inside the window.
    for (int i = 2; i < 12; ++i)
        view.OnCmdMsg(CZulView::ID_NEXT_ROW);
    EXPECT_EQ(CWnd::GetFocus(), driver->rows[11].get());
    EXPECT_GT(view.GetScrollPosition().y, 0);
    RECT row;
    RECT window;
    driver->rows[11]->GetWindowRect(&row);
    view.GetWindowRect(&window);
    EXPECT_LE(row.bottom, window.bottom);
    // From the last row to the first, and back up until it stands one edge below the top.
    const LONG lastPosition = view.GetScrollPosition().y;
    // Next from the last row wraps to row 0 and scrolls back, leaving it one edge metric below the
    // window's top.
    view.OnCmdMsg(CZulView::ID_NEXT_ROW);
    EXPECT_EQ(CWnd::GetFocus(), driver->rows[0].get());
    EXPECT_LT(view.GetScrollPosition().y, lastPosition);
    driver->rows[0]->GetWindowRect(&row);
    EXPECT_EQ(row.top - window.top, GetSystemMetrics(SM_CXEDGE));
    // Previous from the first row wraps round to the last.
    view.OnCmdMsg(CZulView::ID_PREV_ROW);
    EXPECT_EQ(CWnd::GetFocus(), driver->rows[11].get());
}

TEST_F(ViewsTest, SelectByPathFollowsTheComponents)
{
    Open();
    CSelectionsView& tree = frame->GetTreeView();
    // Cases run in order, each relative to the page selected before it. From Sub, "..\Other"
    // climbs to One, then enters Other. "." stays and ".." goes to the parent. A trailing or
    // doubled backslash is ignored, and "\one" finds One. An unknown component stops at the last
    // page found: "\One\Nope" gives One, and "\Nope" leaves One selected.
    struct Case {
        const char* path;
        const char* selected;
    } cases[] = {
        {"\\One\\Sub", "\\One\\Sub"},  {"..\\Other", "\\One\\Other"}, {".", "\\One\\Other"},
        {"..", "\\One"},               {"\\Two\\", "\\Two"},          {"\\One\\Nope", "\\One"},
        {"\\Nope", "\\One"},           {"\\\\Two", "\\Two"},          {"\\one", "\\One"},
    };
    for (const Case& c : cases) {
        tree.SelectByPath(c.path);
        EXPECT_EQ(SelectedPath(), c.selected) << c.path;
    }
}

TEST_F(ViewsTest, AGoToPageHintSelectsThatPageAndShowsIt)
{
    Open();
    // Besides selecting the page, it is shown: the title is Two, and its 12 rows are made.
    frame->GetPageView().GoToPage("\\Two");
    EXPECT_EQ(SelectedPath(), "\\Two");
    EXPECT_EQ(frame->GetPageView().GetTitle().GetWindowText(), "Two");
    EXPECT_EQ(driver->rows.size(), 12u);
}

TEST_F(ViewsTest, AfterASaveTheTreeIsRebuiltAndTheSamePageShownAgain)
{
    Open();
    frame->GetTreeView().SelectByPath("\\One\\Sub");
    // The save rebuilds the tree, which again holds four items (One, Sub, Other, Two), and
    // reselects the same path.
    ASSERT_TRUE(doc->OnSaveDocument(imagePath.c_str()));
    EXPECT_EQ(SelectedPath(), "\\One\\Sub");
    EXPECT_EQ(frame->GetPageView().GetTitle().GetWindowText(), "Sub");
    EXPECT_EQ(frame->GetTreeView().GetTreeCtrl().GetCount(), 4u);
}

TEST_F(ViewsTest, AfterASaveWithoutTheOldPageTheNearestAncestorIsShown)
{
    Open();
    frame->GetTreeView().SelectByPath("\\One\\Other");
    // The script is rewritten without Other before saving. The rebuilt tree lacks "\One\Other", so
    // its nearest ancestor One is selected.
    std::ofstream(scriptPath, std::ios::binary)
        << "StructDef $a 1 byte EndStruct\n"
           "BeginInfoBlock PPVer 3 Image 0 Thru EOF At EOF EndInfoBlock\n"
           "Page \"One\" Title \"t1\" Page \"Sub\" Title \"t2\" EndPage EndPage\n";
    ASSERT_TRUE(doc->OnSaveDocument(imagePath.c_str()));
    EXPECT_EQ(SelectedPath(), "\\One");
}

TEST_F(ViewsTest, TheContentsDeletedHintEmptiesTreeAndTitle)
{
    Open();
    // The hint goes to every view with no sender.
    doc->UpdateAllViews(nullptr, HintContentsDeleted);
    EXPECT_EQ(frame->GetTreeView().GetTreeCtrl().GetCount(), 0u);
    EXPECT_EQ(frame->GetPageView().GetTitle().GetWindowText(), "");
}

TEST_F(ViewsTest, TheHelpPaneShowsTheHelpTextUnlessFrozenAndKeepsItsMargins)
{
    Open();
    CHelpView& help = frame->GetHelpView();
    // Help text set through the page view lands in the help pane's edit.
    frame->GetPageView().SetHelpText("The panel's type.");
    EXPECT_EQ(help.GetEditCtrl().GetWindowText(), "The panel's type.");
    RECT format;
    // The format rectangle keeps 5 pixels clear on each side of the edit's client area.
    help.GetFormatRect(&format);
    RECT client;
    help.GetEditCtrl().GetClientRect(&client);
    EXPECT_EQ(format.left, 5);
    EXPECT_EQ(format.right, client.right - 5);
    // Ctrl+click on the page view freezes the help; moving over the view then changes nothing.
    frame->GetPageView().SendMessage(WM_LBUTTONDOWN, MK_CONTROL, 0);
    ASSERT_TRUE(doc->IsHelpFrozen());
    frame->GetPageView().SendMessage(WM_MOUSEMOVE, 0, 0);
    EXPECT_EQ(help.GetEditCtrl().GetWindowText(), "The panel's type.");
    help.GetFormatRect(&format);
    EXPECT_EQ(format.left, 5);
    // Another page unfreezes it; the mouse over the view's background empties it.
    frame->GetTreeView().SelectByPath("\\Two");
    EXPECT_FALSE(doc->IsHelpFrozen());
    frame->GetPageView().SendMessage(WM_MOUSEMOVE, 0, 0);
    EXPECT_EQ(help.GetEditCtrl().GetWindowText(), "");
}

TEST_F(ViewsTest, ShortenedCaptionsAskTheirControlForTheFullTextAsTip)
{
    Open();
    CZulView& view = frame->GetPageView();
    EXPECT_TRUE(view.AreToolTipsEnabled());
    RowCaption shortened;
    RowCaption whole;
    // The caption ending in dots counts as shortened, so the view asks the control itself through
    // RowCaption's registered message. "Short" gets no tip.
    ASSERT_TRUE(shortened.Create(nullptr, "The whole cap...", WS_CHILD | WS_VISIBLE, RECT{0, 0, 9, 9}, &view, 301));
    ASSERT_TRUE(whole.Create(nullptr, "Short", WS_CHILD | WS_VISIBLE, RECT{0, 0, 9, 9}, &view, 302));
    std::string tip;
    ASSERT_TRUE(view.GetToolTipText(&shortened, tip));
    EXPECT_EQ(tip, "The whole caption of the row");
    EXPECT_FALSE(view.GetToolTipText(&whole, tip));
    // A control that gives no text (an edit) has no tip, though its text ends with '.'.
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 90, 20}, &view, 303));
    edit.SetWindowText("Ends with a dot.");
    EXPECT_FALSE(view.GetToolTipText(&edit, tip));
    // A title row shortened to the view's width tells its whole caption.
    CZulTitleStatic title(false);
    const std::string caption = "A title row whose caption is far wider than the page view";
    ASSERT_TRUE(title.Create(caption.c_str(), WS_CHILD | WS_VISIBLE | SS_NOTIFY, RECT{0, 60, 90, 80}, &view, 304));
    // A WM_SIZE with wParam -1 is the relayout request. A width of 120 forces the long caption to
    // be cut, while the view still knows the whole text.
    title.SendMessage(WM_SIZE, static_cast<WPARAM>(-1), MAKELPARAM(120, 400));
    ASSERT_NE(title.GetWindowText(), caption);
    ASSERT_TRUE(view.GetToolTipText(&title, tip));
    EXPECT_EQ(tip, caption);

    // The mouse shows the tip over the shortened row; it goes when the mouse moves to a row
    // without one, to another pane, or off the program's windows.
    CToolTipCtrl& shown = view.GetToolTip();
    // Moves run in order, each starting from where the last left the mouse. After each one, the
    // tip window's visibility must match `tip`.
    struct Move {
        const char* what;
        std::function<void()> move;
        bool tip;
    } moves[] = {
        {"onto the shortened row", [&] { UserMoveMouse(shortened); }, true},
        {"onto the whole row", [&] { UserMoveMouse(whole); }, false},
        {"onto the shortened row before the edit", [&] { UserMoveMouse(shortened); }, true},
        {"onto the edit whose text ends with '.'", [&] { UserMoveMouse(edit); }, false},
        {"back onto the shortened row", [&] { UserMoveMouseAt(shortened, POINT{2, 2}); }, true},
        {"onto the page tree", [&] { UserMoveMouseAt(frame->GetTreeView().GetTreeCtrl(), POINT{5, 5}); }, false},
        {"onto the shortened row again", [&] { UserMoveMouse(shortened); }, true},
        {"off the program's windows", [&] { UserMouseLeave(shortened); }, false},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        move.move();
        // IsWindowVisible gives a BOOL, hence the != FALSE before comparing with bool.
        EXPECT_EQ(shown.IsWindowVisible() != FALSE, move.tip);
        if (move.tip) {
            EXPECT_EQ(shown.GetWindowText(), "The whole caption of the row");
        }
    }
}

TEST_F(ViewsTest, F6MovesBetweenTheFirstAndSecondPane)
{
    Open();
    frame->GetTreeView().SetFocus();
    // From the tree, the focus goes to the page view or one of its rows. The next step brings it
    // back to the tree's own control, a child of the tree view.
    frame->GetTreeView().OnCmdMsg(CZulDoc::ID_NEXT_PANE);
    EXPECT_TRUE(CWnd::GetFocus() == &frame->GetPageView() ||
                frame->GetPageView().IsChild(CWnd::GetFocus()));
    frame->GetPageView().OnCmdMsg(CZulDoc::ID_NEXT_PANE);
    EXPECT_TRUE(frame->GetTreeView().IsChild(CWnd::GetFocus()));
}

TEST_F(ViewsTest, TheChildFrameCaptionIsTheDocumentsTitleText)
{
    Open();
    EXPECT_EQ(frame->GetWindowText(), doc->GetTitleText());
    // The main frame's caption is the application name, a dash, then the image's file name.
    EXPECT_EQ(main.GetWindowText(), "Quarn Zul - vga.dat");
}

// The help launcher.
class HelpTest : public ViewsTest {
protected:
    // A viewer that shows every request (a window) and keeps it in `requests`.
    static HtmlHelpViewer RecordingViewer(std::vector<HtmlHelpRequest>& requests)
    {
        // The lambda keeps a reference to the test's vector, which has to outlive the
        // ScopedHtmlHelpViewer. It answers each request with a non-null window handle.
        return [&requests](const HtmlHelpRequest& request) {
            requests.push_back(request);
            return HWND(1);
        };
    }
};

TEST_F(HelpTest, WithoutHelpPathTheHelpFileBesideTheProgramIsOpened)
{
    // Catches any message box. None may appear when the help file is found.
    ScopedMessageBoxAnswerer boxes;
    std::vector<HtmlHelpRequest> requests;
    ScopedHtmlHelpViewer viewer(RecordingViewer(requests));
    main.ShowHelp(CMainFrame::ID_HELP_CONTENTS);
    EXPECT_TRUE(boxes.Boxes().empty());
    char program[260] = {};
    ASSERT_GT(GetModuleFileName(nullptr, program, sizeof program), 0u);
    ASSERT_EQ(requests.size(), 1u);
    // With no HelpPath in the registry, the file is zul.chm in the program's own folder.
    EXPECT_EQ(requests[0].file,
              std::filesystem::path(program).parent_path().string() + "\\zul.chm");
}

// Without "HelpPath": beside the program first (the build's place), then the installation's
// share/display-kit beside the program's bin folder; with neither, the program's folder is
// named.
TEST(HelpFolderTest, WithoutHelpPathTheProgramsFolderThenTheKitsShareFolderIsTaken)
{
    struct Case {
        const char* what;
        bool besideProgram;
        bool inShare;
        const char* expected;
    };
    const Case cases[] = {
        {"only beside the program", true, false, "bin"},
        {"only in share/display-kit", false, true, "share/display-kit"},
        {"in both places", true, true, "bin"},
        {"in neither place", false, false, "bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh prefix folder laid out with bin beside share.
        testsupport::CurrentTemporaryFolder prefix("zul_help_folder");
        const std::filesystem::path bin = prefix.Path() / "bin";
        std::filesystem::create_directories(bin);
        if (c.besideProgram)
            std::filesystem::create_directories(bin / "zul.chm" / "html");
        if (c.inShare)
            std::filesystem::create_directories(prefix.Path() / "share" / "display-kit" / "zul.chm" / "html");
        // The place beside the program wins when both exist. With neither, the bin folder is still
        // returned.
        EXPECT_EQ(CMainFrame::FindHelpFolder(bin.string()), (prefix.Path() / c.expected).string());
    }
}

TEST_F(HelpTest, EachHelpCommandAsksTheViewerForItsPage)
{
    SetRegistryText("HelpPath", "C:\\Zul\\Help");
    ScopedMessageBoxAnswerer boxes;
    std::vector<HtmlHelpRequest> requests;
    ScopedHtmlHelpViewer viewer(RecordingViewer(requests));
    const UINT commands[] = {CMainFrame::ID_HELP_CONTENTS, CMainFrame::ID_HELP_SCRIPTING,
                             CMainFrame::ID_HELP_INDEX, CMainFrame::ID_HELP_SEARCH};
    for (UINT command : commands)
        main.SendMessage(WM_COMMAND, command, 0);
    EXPECT_TRUE(boxes.Boxes().empty());
    // One request per command, in order. Contents and scripting both use HH_DISPLAY_TOC; scripting
    // names a page inside the chm after "::".
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].file, "C:\\Zul\\Help\\zul.chm");
    EXPECT_EQ(requests[0].command, HH_DISPLAY_TOC);
    EXPECT_EQ(requests[1].file, "C:\\Zul\\Help\\zul.chm::/html/zsf_ScriptingOverview.htm");
    EXPECT_EQ(requests[1].command, HH_DISPLAY_TOC);
    EXPECT_EQ(requests[2].command, HH_DISPLAY_INDEX);
    EXPECT_EQ(requests[3].command, HH_DISPLAY_SEARCH);
    // The search request carries a 32-byte query whose first byte equals its length, with all
    // other bytes zero.
    ASSERT_EQ(requests[3].query.size(), 32u);
    EXPECT_EQ(requests[3].query[0], 32);
    for (std::size_t i = 1; i < 32; ++i)
        EXPECT_EQ(requests[3].query[i], 0) << i;
    // Every request is made with a null caller window.
    for (const auto& request : requests)
        EXPECT_EQ(request.caller, nullptr);
}

TEST_F(HelpTest, AFolderWithoutTheHelpFileSaysTheFileIsMissing)
{
    SetRegistryText("HelpPath", "C:\\Nothing");
    ScopedMessageBoxAnswerer boxes;
    main.ShowHelp(CMainFrame::ID_HELP_CONTENTS);
    main.ShowHelp(CMainFrame::ID_HELP_SCRIPTING);
    // Each help command gives one "Error!" box naming the full file, with the page part when there
    // is one.
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Missing help file ('C:\\Nothing\\zul.chm')");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Error!");
    EXPECT_EQ(boxes.Boxes()[1].text, "Missing help file ('C:\\Nothing\\zul.chm::/html/zsf_ScriptingOverview.htm')");
}

TEST_F(HelpTest, TheStatusBarHasFourPanesAndTakesTheStatusText)
{
    // No document is opened; the main frame alone owns the status bar and tool bar.
    EXPECT_EQ(main.GetStatusBar().GetCount(), 4);
    EXPECT_EQ(main.GetToolBar().GetResourceId(), 128u);
    main.SetStatusText("Writing page One");
    EXPECT_EQ(StatusText(main), "Writing page One");
}
