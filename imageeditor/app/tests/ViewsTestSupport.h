/*
 * Builds a document window for the view tests over a 32-byte image and a script of four pages
 * (One, its Sub and Other, then Two). These live in a folder named after the process and test,
 * with a registry file of their own. The template's factory builds a CZulDoc around an
 * EditRowsDriver and records that driver in `driver`, so tests can read the rectangles, ids and
 * edits it made. SetUp must run before Open, which opens the image through the template and finds
 * its child frame. TearDown resets the template before destroying the main frame, then clears
 * windows, registry and folder.
 */
#pragma once
// A document window over a small image and script in a temporary folder: the real child
// frame with its splitters and views, pages whose rows are plain edits (a page's row count
// is set per page name), and the main frame as the application's main window.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/win/Application.h"
#include "host/win/DocTemplate.h"
#include "host/win/tests/DocumentFrame.h"
#include "host/win/Edit.h"
#include "host/win/MessageBox.h"
#include "host/win/Registry.h"
#include "imageeditor/app/tests/MainFrameOf.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"
#include "imageeditor/app/CChildFrame.h"
#include "imageeditor/app/CMainFrame.h"
#include "imageeditor/app/tests/ProgramRegistry.h"
#include "OutlinePages.h"
#include "imageeditor/document/CZulDoc.h"
#include "imageeditor/document/LinkFile.h"

// A row's caption window that answers the view's tool-tip question with its whole text.
class RowCaption : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The id is registered by name, so it matches whatever window registers the same string.
        // wParam is the caller's buffer and lParam its size; snprintf cuts the text to fit and
        // ends it with a zero.
        if (message == RegisterWindowMessage("WM_GetToolMsg")) {
            std::snprintf(reinterpret_cast<char*>(wParam), static_cast<std::size_t>(lParam), "%s",
                          "The whole caption of the row");
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Pages of the outline whose rows are edits, made through the view's row services.
class EditRowsDriver : public OutlinePageDriver {
public:
    // operator[] adds a page missing from the map with a count of zero, so such a page (here
    // Other) gets no rows.
    std::map<std::string, int> rowsPerPage;
    std::vector<std::unique_ptr<CEdit>> rows;
    // Only `rows` is cleared when a page is destroyed, so `rects` and `ids` keep every row made
    // since the document opened, across page changes.
    std::vector<RECT> rects;
    std::vector<int> ids;

    void CreateControls(Phrase& page, CZulRowView* view, ScriptLayout& layout, bool& failed) override
    {
        OutlinePageDriver::CreateControls(page, view, layout, failed);
        const int count = rowsPerPage[static_cast<RecordedPage&>(page).name];
        for (int i = 0; i < count; ++i) {
            RECT rect;
            // The view hands out each rectangle and control id in turn. The tests expect tops 25
            // apart from 35, 20 high, and ids counting up from 200.
            view->NextRowRect(rect);
            const int id = view->NextControlId();
            auto edit = std::make_unique<CEdit>();
            edit->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, view, static_cast<UINT>(id));
            rects.push_back(rect);
            ids.push_back(id);
            rows.push_back(std::move(edit));
        }
    }
    void Close(Phrase& page, ScriptLayout& layout) override
    {
        // WriteValues is the base driver's empty one, so closing comes down to dropping the edits.
        WriteValues(page, layout);
        DestroyControls(page);
    }
    void DestroyControls(Phrase&) override { rows.clear(); }
};

class ViewsTest : public ::testing::Test {
protected:
    // The process id and test name keep concurrent runs and tests from sharing files.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("zul-views-" + std::to_string(::getpid()) + "-" +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string imagePath = (folder / "vga.dat").string();
    std::string scriptPath = (folder / "vga.zsf").string();
    std::string script =
        "StructDef $a 1 byte $b 1 byte EndStruct\n"
        "BeginInfoBlock PPVer 3 Image 0 Thru EOF At EOF EndInfoBlock\n"
        "Page \"One\" Title \"t1\" Page \"Sub\" EditNum $a, \"A\", HEX EndPage Page \"Other\" Title \"t3\" EndPage EndPage\n"
        "Page \"Two\" Title \"t2\" EditNum $b, \"B\", HEX EndPage\n";

    // The main frame's caption begins with this name, as the caption test expects.
    CWinApp app{"Quarn Zul"};
    CMainFrame main;
    // Not owned: it points at the driver inside the latest document the factory built.
    EditRowsDriver* driver = nullptr;
    std::unique_ptr<CMultiDocTemplate> docTemplate;
    CZulDoc* doc = nullptr;
    CChildFrame* frame = nullptr;

    void SetUp() override
    {
        Windows().Reset();
        std::filesystem::create_directories(folder);
        ::setenv("KIT_REGISTRY", (folder / "registry").c_str(), 1);
        ResetRegistry();
        // The image is 32 bytes, all 0x01.
        std::ofstream(imagePath, std::ios::binary) << std::string(32, '\x01');
        std::ofstream(scriptPath, std::ios::binary) << script;
        WriteLinkFile(imagePath, scriptPath);
        ASSERT_TRUE(main.LoadFrame(CMainFrame::IDR_MAINFRAME));
        main.ShowWindow(SW_SHOW);
        app.m_pMainWnd = &main;
        docTemplate = std::make_unique<CMultiDocTemplate>(
            129,
            [this] {
                auto rows = std::make_unique<EditRowsDriver>();
                driver = rows.get();
                // Each document gets a fresh driver with its own counts: One 3 rows, Sub 1, Two
                // 12.
                driver->rowsPerPage = {{"One", 3}, {"Sub", 1}, {"Two", 12}};
                auto document = std::make_unique<CZulDoc>(std::make_unique<RecordingItemFactory>(), std::move(rows));
                return std::unique_ptr<CDocument>(std::move(document));
            },
            [] { return std::unique_ptr<CFrameWnd>(std::make_unique<CChildFrame>()); });
    }
    void TearDown() override
    {
        docTemplate.reset();
        main.DestroyWindow();
        Windows().Reset();
        ::unsetenv("KIT_REGISTRY");
        ResetRegistry();
        std::filesystem::remove_all(folder);
    }

    // Opens the image in a visible document window.
    void Open()
    {
        // ASSERT_ inside a helper only returns from Open; the calling test carries on unless it
        // checks for a fatal failure.
        doc = dynamic_cast<CZulDoc*>(docTemplate->OpenDocumentFile(imagePath.c_str()));
        ASSERT_NE(doc, nullptr);
        frame = dynamic_cast<CChildFrame*>(DocumentFrame(doc));
        ASSERT_NE(frame, nullptr);
    }
    // The tree's path is the page names from the root, each after a backslash, e.g. "\One\Sub".
    std::string SelectedPath() { return frame->GetTreeView().GetSelectedPath(); }
};
