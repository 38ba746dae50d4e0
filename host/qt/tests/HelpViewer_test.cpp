// The help viewer on the desktop: which page of the help folder a request shows (the
// program's path form, topics, no way out of the folder), and the window that shows it with
// its search over the folder's pages, readable under a dark desktop palette.

#include "PaintedColours.h"
#include "QtTest.h"

#include "host/qt/HelpViewer.h"

#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>

#include <unistd.h>

#include <fstream>
#include <optional>

namespace {
namespace fs = std::filesystem;

// Builds a help folder named like a .chm file under the temporary directory, holding contents,
// index and search pages at its root and two topic pages under html, plus a page in a sibling
// folder outside it. The process id in the folder's name keeps two processes running the tests at
// once from sharing files.
class HelpViewerTest : public QtDriverTest {
protected:
    fs::path folder = fs::temp_directory_path() / ("help-viewer-" + std::to_string(::getpid()));
    fs::path help = folder / "zul.chm";

    void SetUp() override
    {
        QtDriverTest::SetUp();
        // create_directories also makes the folder and the help folder above html, so one call is
        // enough.
        fs::create_directories(help / "html");
        Write("contents.htm", "<html><head><title>Contents</title></head><body><h1>The contents</h1></body></html>");
        Write("index.htm", "<html><body>The index</body></html>");
        Write("search.htm", "<html><body>Type a word</body></html>");
        Write("html/alpha.htm", "<html><head><title>Alpha</title></head><body>The checksum byte</body></html>");
        Write("html/beta.htm", "<html><head><title>Beta</title></head><body>Pages and items</body></html>");
        // This page can be reached from the help folder only by climbing with "..", which the
        // cases below use to show a topic cannot leave the folder.
        fs::create_directories(folder / "outside");
        std::ofstream(folder / "outside" / "secret.htm") << "<html><body>not help</body></html>";
    }
    void TearDown() override
    {
        // Removes the whole tree, the outside page included, after the driver's own teardown.
        QtDriverTest::TearDown();
        fs::remove_all(folder);
    }
    // The name is relative to the help folder; the temporary stream is written, flushed and closed
    // by the end of the statement.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(help / name) << text; }
    // The help file as a program on this machine names it: its folder, a backslash, the name.
    std::string ProgramForm(const std::string& topic = {}) const
    {
        // The folder and the name are joined with a backslash even on this desktop, so a page is
        // found only if PageOf takes the backslash as a separator; a topic follows directly, as in
        // "<folder>\zul.chm::/html/alpha.htm".
        return folder.string() + "\\zul.chm" + topic;
    }
};
} // namespace

TEST_F(HelpViewerTest, EachRequestShowsItsPageOfTheHelpFolderAndNoneOutsideIt)
{
    // An empty page means the request is expected to show nothing.
    struct Case {
        const char* what;
        std::string file;
        UINT command;
        std::optional<fs::path> page;
    };
    // The three commands pick the root pages, a topic wins over the command (HH_DISPLAY_TOC with a
    // topic shows the topic), and a missing page, a "..", a file that is not a folder, a
    // drive-letter path or an unknown command all give no page.
    const Case cases[] = {
        {"contents", ProgramForm(), HH_DISPLAY_TOC, help / "contents.htm"},
        {"index", ProgramForm(), HH_DISPLAY_INDEX, help / "index.htm"},
        {"search", ProgramForm(), HH_DISPLAY_SEARCH, help / "search.htm"},
        {"topic", ProgramForm("::/html/alpha.htm"), HH_DISPLAY_TOC, help / "html" / "alpha.htm"},
        {"topic with backslashes", ProgramForm("::\\html\\beta.htm"), HH_DISPLAY_TOPIC, help / "html" / "beta.htm"},
        {"a topic that is not there", ProgramForm("::/html/gamma.htm"), HH_DISPLAY_TOC, std::nullopt},
        {"a topic outside the folder", ProgramForm("::/../outside/secret.htm"), HH_DISPLAY_TOC, std::nullopt},
        {"a help file that is not a folder", folder.string() + "\\nothing.chm", HH_DISPLAY_TOC, std::nullopt},
        {"another machine's path", "C:\\Zul\\Help\\zul.chm", HH_DISPLAY_TOC, std::nullopt},
        {"an unknown command", ProgramForm(), 0x7F, std::nullopt},
    };
    for (const Case& c : cases) {
        // PageOf is asked directly, so no window is made here.
        const std::optional<QString> page = HelpViewer::PageOf(HtmlHelpRequest{nullptr, c.file, c.command, {}});
        // An assertion, not an expectation, so the page is never dereferenced when it is absent.
        ASSERT_EQ(page.has_value(), c.page.has_value()) << c.what;
        if (page) {
            // Compared as paths, so the two sides are matched element by element rather than as
            // raw strings.
            EXPECT_EQ(fs::path(page->toStdString()), *c.page) << c.what;
        }
    }
}

TEST_F(HelpViewerTest, TheViewerWindowShowsThePageAndFindsThePagesThatHoldAWord)
{
    // A topic that is not there opens no window and answers nullptr.
    EXPECT_EQ(HtmlHelp(nullptr, ProgramForm("::/html/gamma.htm").c_str(), HH_DISPLAY_TOC, 0), nullptr);
    HWND viewer = HtmlHelp(nullptr, ProgramForm().c_str(), HH_DISPLAY_TOC, 0);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(IsWindow(viewer));
    QTextBrowser* browser = nullptr;
    // The viewer is found as the visible top-level widget holding a text browser; if there were
    // several, the last one would be taken.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->findChild<QTextBrowser*>())
            browser = top->findChild<QTextBrowser*>();
    ASSERT_TRUE(browser);
    EXPECT_TRUE(browser->toPlainText().contains("The contents"));
    EXPECT_EQ(browser->window()->windowTitle(), "Contents");
    // The same window answers the next request.
    EXPECT_EQ(HtmlHelp(nullptr, ProgramForm().c_str(), HH_DISPLAY_INDEX, 0), viewer);
    EXPECT_TRUE(browser->toPlainText().contains("The index"));

    auto* query = browser->window()->findChild<QLineEdit*>();
    ASSERT_TRUE(query);
    // "Checksum" finds the page whose text has "checksum", so the search is expected to ignore
    // case; the results name the pages by their titles.
    QTest::keyClicks(query, "Checksum");
    QTest::keyClick(query, Qt::Key_Return);
    EXPECT_TRUE(browser->toPlainText().contains("Alpha"));
    EXPECT_FALSE(browser->toPlainText().contains("Beta"));
}

// Under a desktop's dark palette the viewer's page, its search field and its buttons stand out
// from what they lie on, as under the default palette; both are grabbed to PNG.
TEST_F(HelpViewerTest, UnderADarkDesktopAsUnderTheDefaultPaletteItsTextsStandOut)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "default");
        // The palette is held in an optional so it stays set for the whole dark pass and is given
        // back at the end of that pass; the driver is restarted while it is set.
        std::optional<ScopedDesktopPalette> palette;
        if (dark) {
            palette.emplace(DarkDesktopPalette());
            RestartDriver();
        }
        HWND viewer = HtmlHelp(nullptr, ProgramForm().c_str(), HH_DISPLAY_TOC, 0);
        ASSERT_NE(viewer, nullptr);
        QWidget* window = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->findChild<QTextBrowser*>())
                window = top;
        ASSERT_TRUE(window);
        // Lets pending layout and painting run before the window is grabbed and its colours are
        // read.
        QCoreApplication::processEvents();
        window->grab().save(QString::fromStdString(std::string(KIT_GRAB_DIR) + "/help-viewer-" +
                                                   (dark ? "dark" : "light") + ".png"));
        const std::vector<PaintedText> texts = PaintedTexts(*window);
        EXPECT_FALSE(texts.empty());
        // An empty string means every text found has a contrast of at least 4.5.
        EXPECT_EQ(Unreadable(texts), "");
        // Closing the viewer makes the next pass open a new one under its own palette.
        DestroyWindow(viewer);
    }
}
