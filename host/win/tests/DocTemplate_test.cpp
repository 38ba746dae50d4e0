/*
 * Tests of the multi-document template and the command-line parser. The fixture builds an
 * application, a shown MDI main frame and a template whose factories make a NotingDocument and a
 * OneViewFrame for each open; those classes append to the log through g_log, so tests check the
 * order of opening, initial update and destruction. Files live in a temporary folder per process
 * that TearDown removes after closing every document. The command-line tests install an argv,
 * parse it into a recording info and clear it again.
 */
#include "host/win/Application.h"
#include "host/win/CommandLineInfo.h"
#include "host/win/DocTemplate.h"
#include "host/win/Document.h"
#include "host/win/View.h"
#include "host/win/WindowSystem.h"
#include "DocumentFrame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Points at the running fixture's log only between SetUp and TearDown; while null, Note drops
// entries.
std::vector<std::string>* g_log = nullptr;

void Note(const std::string& entry)
{
    if (g_log)
        g_log->push_back(entry);
}

class NotingView : public CView {
public:
    void OnInitialUpdate() override { Note("initial update"); }
};

class NotingDocument : public CDocument {
public:
    ~NotingDocument() override { Note("document gone"); }
    BOOL OnOpenDocument(const char* path) override
    {
        Note(std::string("open ") + fs::path(path).filename().string());
        // The open succeeds only when the file exists, which is how the failed-open test makes it
        // fail.
        return fs::exists(path);
    }
};

// A frame with one view over its document.
class OneViewFrame : public CMDIChildWnd {
public:
    ~OneViewFrame() override { Note("frame gone"); }
    NotingView view;

protected:
    // The single view is created as the first pane and attached to the document carried in the
    // creation context; returning FALSE fails the frame's creation.
    BOOL OnCreateClient(CCreateContext* context) override
    {
        if (!view.Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, this, AFX_IDW_PANE_FIRST))
            return FALSE;
        context->m_pCurrentDoc->AddView(&view);
        return TRUE;
    }
};

class DocTemplateTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    // The process id keeps separate test processes out of each other's folders.
    fs::path folder = fs::temp_directory_path() / ("doctemplate-" + std::to_string(::getpid()));
    std::string file = (folder / "a.dat").string();
    CWinApp app{"Test App"};
    CMDIFrameWnd main;
    // 129 is the menu id each document frame reports; every open calls the factories for a new
    // document and frame.
    CMultiDocTemplate docTemplate{129, [] { return std::make_unique<NotingDocument>(); },
                                  [] { return std::make_unique<OneViewFrame>(); }};

    void SetUp() override
    {
        Windows().Reset();
        g_log = &log;
        fs::create_directories(folder);
        // a.dat must exist, or NotingDocument's open fails.
        std::ofstream(file) << "x";
        ASSERT_TRUE(main.LoadFrame(128));
        main.ShowWindow(SW_SHOW);
        app.m_pMainWnd = &main;
    }
    void TearDown() override
    {
        // Documents are closed while g_log still points at this log and before their files are
        // removed.
        docTemplate.CloseAllDocuments();
        g_log = nullptr;
        fs::remove_all(folder);
    }
};

TEST_F(DocTemplateTest, OpeningMakesTheFrameAndViewsAndGivesTheInitialUpdate)
{
    // FALSE leaves the new frame hidden, so the main frame has no active child yet.
    CDocument* document = docTemplate.OpenDocumentFile(file.c_str(), FALSE);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"open a.dat", "initial update"}));
    EXPECT_EQ(document->GetPathName(), file);
    CFrameWnd* frame = DocumentFrame(document);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetParent(), &main);
    EXPECT_EQ(frame->GetMenuId(), 129u);
    EXPECT_FALSE(frame->IsWindowVisible());
    EXPECT_EQ(main.MDIGetActive(), nullptr);
    EXPECT_EQ(document->GetViews().size(), 1u);
}

TEST_F(DocTemplateTest, AVisibleDocumentWindowBecomesActiveAndTitlesTheMainFrame)
{
    CDocument* document = docTemplate.OpenDocumentFile(file.c_str());
    ASSERT_NE(document, nullptr);
    CFrameWnd* frame = DocumentFrame(document);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_EQ(main.MDIGetActive(), frame);
    EXPECT_EQ(frame->GetWindowText(), "a.dat");
    EXPECT_EQ(main.GetWindowText(), "Test App - a.dat");
}

// A second open of an open path only shows the existing frame: no new document, no open and no
// initial update in the log.
TEST_F(DocTemplateTest, TheSamePathFindsTheOpenDocument)
{
    CDocument* first = docTemplate.OpenDocumentFile(file.c_str(), FALSE);
    log.clear();
    CDocument* second = docTemplate.OpenDocumentFile(file.c_str());
    EXPECT_EQ(first, second);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(docTemplate.GetDocuments().size(), 1u);
    EXPECT_TRUE(DocumentFrame(first)->IsWindowVisible());
}

// The file, not the text: "." and ".." in the path, a link, and the file replaced by a rename
// (as every save does) after it was opened all find the one open document; another file
// opens a document of its own.
TEST_F(DocTemplateTest, AnotherSpellingOfTheSameFileFindsTheOpenDocument)
{
    fs::create_symlink(file, folder / "link.dat");
    CDocument* first = docTemplate.OpenDocumentFile(file.c_str(), FALSE);
    ASSERT_NE(first, nullptr);
    std::ofstream(folder / "saved.tmp") << "y";
    // The rename replaces a.dat after it was opened, as a save would.
    fs::rename(folder / "saved.tmp", file);
    log.clear();
    const std::string name = folder.filename().string();
    // Each spelling must return the same document and leave its stored path as first given.
    for (const fs::path& spelling : {folder / "." / "a.dat", folder / ".." / name / "a.dat", folder / "link.dat"}) {
        SCOPED_TRACE(spelling.string());
        EXPECT_EQ(docTemplate.OpenDocumentFile(spelling.string().c_str()), first);
        EXPECT_EQ(first->GetPathName(), file);
    }
    EXPECT_TRUE(log.empty());
    std::ofstream(folder / "b.dat") << "x";
    EXPECT_NE(docTemplate.OpenDocumentFile((folder / "b.dat").string().c_str(), FALSE), first);
    EXPECT_EQ(docTemplate.GetDocuments().size(), 2u);
}

// A failed open notes the open, then destroys the frame before the document, and leaves the window
// count as it was.
TEST_F(DocTemplateTest, AFailedOpenLeavesNothingBehind)
{
    const std::size_t windows = Windows().AllWindows().size();
    EXPECT_EQ(docTemplate.OpenDocumentFile((folder / "missing.dat").string().c_str()), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"open missing.dat", "frame gone", "document gone"}));
    EXPECT_TRUE(docTemplate.GetDocuments().empty());
    EXPECT_EQ(Windows().AllWindows().size(), windows);
}

// Closing removes the frame before the document, in the same order as a failed open.
TEST_F(DocTemplateTest, ClosingDestroysTheFrameBeforeTheDocument)
{
    CDocument* document = docTemplate.OpenDocumentFile(file.c_str(), FALSE);
    log.clear();
    docTemplate.CloseDocument(document);
    EXPECT_EQ(log, (std::vector<std::string>{"frame gone", "document gone"}));
}

class RecordingCommandLine : public CCommandLineInfo {
public:
    std::vector<std::string> seen;
    // Records each argument as "flag " plus its name when it is a flag, with " (last)" on the
    // final one.
    void ParseParam(const char* param, BOOL flag, BOOL last) override
    {
        seen.push_back(std::string(flag ? "flag " : "") + param + (last ? " (last)" : ""));
    }
};

// "-s" and "/x" lose their prefix, "/tmp/a.dat" stays a path, and a lone "-" is a flag with an
// empty name, so it reads "flag  (last)".
TEST(CommandLineInfo, FlagsLoseTheirDashOrSlashAbsolutePathsStayPaths)
{
    const char* argv[] = {"prog", "-s", "/x", "/tmp/a.dat", "plain", "-"};
    AfxSetCommandLine(6, argv);
    RecordingCommandLine info;
    AfxParseCommandLine(info);
    AfxSetCommandLine(0, nullptr);
    EXPECT_EQ(info.seen,
              (std::vector<std::string>{"flag s", "flag x", "/tmp/a.dat", "plain", "flag  (last)"}));
}

// An argument beginning with '/' is a path when it names something that exists or holds a
// '.' or a second '/'; otherwise a flag. Each case in each position of the command line.
TEST(CommandLineInfo, OnlyFlagsAreFlagsInEveryPosition)
{
    // "/zul-out.dat" and "/.x" hold a '.', "/tmp" exists, "/tmp/a.dat" has a second '/', and "/"
    // stays as written; "/s" and "/sx" are flags, and a leading '-' makes even "-/tmp" a flag.
    struct Case {
        const char* argument;
        const char* seen;
    } cases[] = {
        {"/zul-out.dat", "/zul-out.dat"}, {"/tmp", "/tmp"},     {"/s", "flag s"},
        {"/sx", "flag sx"},               {"-s", "flag s"},     {"/S", "flag S"},
        {"/tmp/a.dat", "/tmp/a.dat"},     {"/.x", "/.x"},       {"/", "/"},
        {"-/tmp", "flag /tmp"},           {"plain", "plain"},
    };
    for (const Case& c : cases) {
        // The argument replaces one of a to d in turn, so it is checked first, in the middle and
        // last, where it also gets " (last)".
        for (std::size_t position = 0; position < 4; ++position) {
            std::vector<const char*> argv = {"prog", "a", "b", "c", "d"};
            argv[position + 1] = c.argument;
            AfxSetCommandLine(static_cast<int>(argv.size()), argv.data());
            RecordingCommandLine info;
            AfxParseCommandLine(info);
            AfxSetCommandLine(0, nullptr);
            std::vector<std::string> expected = {"a", "b", "c", "d (last)"};
            expected[position] = std::string(c.seen) + (position == 3 ? " (last)" : "");
            EXPECT_EQ(info.seen, expected) << c.argument << " at " << position;
        }
    }
}

} // namespace
