// zul on the Qt driver under a person's real mouse and keys (offscreen), where a desktop
// differs from the step files: the mouse resting on a row shows its help and, over a
// shortened caption (a title row's too), its whole text in a tip, over an edit whose text
// ends with '.' no tip; a message box and a file dialog leave the document window's caption
// as it is; Space presses the Open dialog's "..." button and types a blank into its edit; a
// second image opens in front and stays there, the Window
// menu lists both and brings back the one chosen, a click on a caption activates its window;
// the column table's horizontal scroll bar reaches its last column and comes back when Escape
// drops a cell's edit; an opened image's page tree has the keys and shows its pages closed; a
// page's list drops with F4; Ctrl+S over an image another program replaced asks, Enter
// there (No) keeps that file; the main window and its document windows carry zul's icon.
// Each is grabbed to PNG under the build folder.

#include "host/qt/tests/QtPerson.h"
#include "host/qt/tests/QtTest.h"
#include "imageeditor/app/tests/qt/ZulFolderOnQt.h"
#include "host/qt/tests/TreeAtHand.h"

#include "host/qt/Picture.h"
#include "host/qt/Text.h"
#include "host/win/CommandLineInfo.h"
#include "host/win/FileDialog.h"
#include "host/win/FlexGrid.h"
#include "host/win/Registry.h"
#include "host/win/MessageBox.h"
#include "imageeditor/app/CChildFrame.h"
#include "imageeditor/app/CMainFrame.h"
#include "imageeditor/app/CZulApp.h"
#include "imageeditor/app/tests/MainFrameOf.h"
#include "imageeditor/app/CZulView.h"
#include "imageeditor/document/LinkFile.h"
#include "testsupport/FileBytes.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

#include <unistd.h>

#include <fstream>
#include <iterator>

namespace {
namespace fs = std::filesystem;

std::string TextOf(HWND window)
{
    const WindowState* state = Windows().Find(window);
    return state ? state->text : std::string();
}

class ZulDesktop : public ZulFolderOnQt {
protected:
    ZulDesktop() : ZulFolderOnQt("zul-desktop") {}

    void SetUp() override
    {
        QtDriverTest::SetUp();
        MakeFreshFolder();
        CopySample("vga.dat");
        CopySample("vga.zsf");
        CopySample("vga.dat", "second.dat");
        UseTheFoldersRegistry();
        EnterTheFolder();
    }

    // Runs zul: Space ends the splash, the person's steps run (`act` queues them; the last
    // one sets `finished`), and then the main window's close button ends the program.
    void RunZul(const std::function<void(QtPerson&)>& act)
    {
        QtPerson person;
        person.When("the splash", [this] { return Windows().ModalWindow() != nullptr && !MainFrameOf(app_); },
                    [this] { QTest::keyClick(PeerOf(Windows().ModalWindow()), Qt::Key_Space); });
        act(person);
        person.When("the main window at the end", [this] { return finished && MainRuns(); },
                    [this] { PeerOf(MainFrameOf(app_)->m_hWnd)->close(); });
        // The person is there from the start, for the splash.
        person.Start();
        ASSERT_TRUE(app_.InitInstance());
        app_.Run();
        EXPECT_TRUE(person.Done());
        EXPECT_FALSE(MainFrameOf(app_) && MainFrameOf(app_)->m_hWnd) << "the close button ended the program";
    }
    bool MainRuns() const
    {
        return MainFrameOf(app_) && Windows().ModalWindow() == MainFrameOf(app_)->m_hWnd &&
               !QtPerson::Box() && !QApplication::activeModalWidget();
    }
    // Opens an image of the folder as the recent-file list does (its link file names the
    // script).
    CChildFrame* OpenImage(const char* name)
    {
        const std::string image = (folder / name).string();
        EXPECT_TRUE(WriteLinkFile(image, (folder / "vga.zsf").string()));
        app_.OpenDocumentFile(image.c_str());
        driver->Refresh();
        return ActiveDocumentWindow();
    }
    CChildFrame* ActiveDocumentWindow() const
    {
        CMainFrame* main = MainFrameOf(app_);
        return main ? dynamic_cast<CChildFrame*>(main->MDIGetActive()) : nullptr;
    }
    static QMdiSubWindow* SubWindowOf(QWidget* peer)
    {
        return peer ? qobject_cast<QMdiSubWindow*>(peer->parentWidget()) : nullptr;
    }
    // The page view's row control of this id.
    HWND Row(int id) const
    {
        CChildFrame* frame = ActiveDocumentWindow();
        return frame ? ::GetDlgItem(frame->GetPageView().m_hWnd, id) : nullptr;
    }
    // Rests the mouse over the row's `peer`: the page's tip shows `expected`. `shown`, when
    // given, is set to the tip's peer.
    void ExpectTipOver(CChildFrame* frame, QWidget* peer, const QString& expected, QWidget** shown = nullptr)
    {
        ASSERT_TRUE(peer);
        QTest::mouseMove(peer, QPoint(5, peer->height() / 2));
        driver->Refresh();
        QWidget* tip = PeerOf(frame->GetPageView().GetToolTip().m_hWnd);
        ASSERT_TRUE(tip);
        EXPECT_TRUE(tip->isVisible()) << "a tip over the shortened title";
        auto* text = tip->findChild<QLabel*>();
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), expected);
        if (shown)
            *shown = tip;
    }
    // Narrows the active document window to `width` and gives the peer of row `id`, whose
    // caption that shortens (null when it does not).
    QWidget* ShortenedRow(int width, int id)
    {
        QWidget* sub = SubWindowOf(PeerOf(ActiveDocumentWindow()->m_hWnd));
        if (!sub)
            return nullptr;
        sub->resize(width, sub->height());
        QCoreApplication::processEvents();
        driver->Refresh();
        const std::string shown = TextOf(Row(id));
        EXPECT_TRUE(shown.size() > 3 && shown.substr(shown.size() - 3) == "...") << shown;
        return shown.size() > 3 && shown.substr(shown.size() - 3) == "..." ? PeerOf(Row(id)) : nullptr;
    }
    QTreeWidget* PageTree() const
    {
        CChildFrame* frame = ActiveDocumentWindow();
        return frame ? qobject_cast<QTreeWidget*>(PeerOf(frame->GetTreeView().GetTreeCtrl().m_hWnd)) : nullptr;
    }
    // Picks a page in the tree with a click, as a person does (opening the closed pages above
    // it first).
    void ClickPage(const QString& name)
    {
        QTreeWidget* tree = PageTree();
        ASSERT_TRUE(tree);
        ASSERT_TRUE(ClickTreeItem(*tree, name)) << name.toStdString();
        driver->Refresh();
    }
    // Opens the sample image and picks its Display page; the document window settles in the
    // main window's area.
    void ShowDisplayPage()
    {
        ASSERT_TRUE(OpenImage("vga.dat"));
        ClickPage("Display");
        QCoreApplication::processEvents();
        driver->Refresh();
    }
    // Whether the table shows its horizontal scroll bar.
    static bool ShowsHorizontalBar(QWidget* grid)
    {
        for (QScrollBar* bar : grid->findChildren<QScrollBar*>())
            if (bar->isVisible() && bar->orientation() == Qt::Horizontal)
                return true;
        return false;
    }
    QString HelpPaneText()
    {
        driver->Refresh();
        if (!ActiveDocumentWindow())
            return QString("(no document window)");
        auto* help = qobject_cast<QPlainTextEdit*>(PeerOf(ActiveDocumentWindow()->GetHelpView().GetEditCtrl().m_hWnd));
        return help ? help->toPlainText() : QString("(no help pane)");
    }
    // The main window's grab with the other top-level windows that show over it (a tip, a
    // menu, a dropped list) painted where they are.
    QImage GrabWithTopLevels(const std::string& name)
    {
        QImage image = Grab(MainFrameOf(app_)->m_hWnd, name);
        QWidget* window = PeerOf(MainFrameOf(app_)->m_hWnd);
        QPainter painter(&image);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != window && top->isVisible() && (top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip))
                painter.drawImage(window->mapFromGlobal(top->pos()), top->grab().toImage());
        painter.end();
        image.save(QString::fromStdString(std::string(KIT_GRAB_DIR) + "/" + name + ".png"));
        return image;
    }

    CZulApp app_;
    // The test's last step has run.
    bool finished = false;
};

TEST_F(ZulDesktop, TheMouseOverARowShowsItsHelpAndOverAShortenedCaptionItsWholeText)
{
    RunZul([&](QtPerson& person) {
        person.When("the open image", [this] { return MainRuns(); }, [&] {
            CChildFrame* frame = OpenImage("vga.dat");
            ASSERT_TRUE(frame);
            ClickPage("Display");
            ASSERT_EQ(TextOf(Row(200)), "Display at start-up");
            // Resting on a row: its help in the pane; on the view between rows: none.
            const struct {
                int id;
                const char* help;
            } rows[] = {
                {202, "The display the BIOS lights first."},
                {201, "The display the BIOS lights first."},
                {209, "One bit for each display-switch key."},
            };
            for (const auto& row : rows) {
                QWidget* peer = PeerOf(Row(row.id));
                ASSERT_TRUE(peer) << row.id;
                QTest::mouseMove(peer, QPoint(3, peer->height() / 2));
                EXPECT_EQ(HelpPaneText().toStdString(), row.help) << row.id;
            }
            Grab(MainFrameOf(app_)->m_hWnd, "zul-hover-help");
            QWidget* view = PeerOf(frame->GetPageView().m_hWnd);
            QTest::mouseMove(view, QPoint(view->width() / 2, 3));
            EXPECT_EQ(HelpPaneText().toStdString(), "");

            // A narrower window shortens the long labels; resting on one shows its whole text.
            QWidget* label = ShortenedRow(430, 207);
            ASSERT_TRUE(label);
            QTest::mouseMove(label, QPoint(5, label->height() / 2));
            driver->Refresh();
            QWidget* tip = PeerOf(frame->GetPageView().GetToolTip().m_hWnd);
            ASSERT_TRUE(tip);
            EXPECT_TRUE(tip->isVisible());
            auto* text = tip->findChild<QLabel*>();
            ASSERT_TRUE(text);
            EXPECT_EQ(text->text(), "Lowest refresh rate (Hz)");
            // Below the label, as wide as its text.
            EXPECT_GE(tip->y(), label->mapToGlobal(QPoint(0, label->height())).y());
            EXPECT_GE(tip->width(), text->fontMetrics().horizontalAdvance(text->text()));
            GrabWithTopLevels("zul-hover-tip");
            // The mouse leaving for the page tree takes the tip away.
            QWidget* tree = PeerOf(frame->GetTreeView().GetTreeCtrl().m_hWnd);
            QTest::mouseMove(tree, QPoint(10, 10));
            driver->Refresh();
            EXPECT_FALSE(tip->isVisible());
            finished = true;
        });
    });
}

TEST_F(ZulDesktop, AShortenedTitleShowsItsWholeTextAsATipAndAnEditEndingInADotShowsNone)
{
    RunZul([&](QtPerson& person) {
        person.When("the open image", [this] { return MainRuns(); }, [&] {
            CChildFrame* frame = OpenImage("vga.dat");
            ASSERT_TRUE(frame);
            ClickPage("Display");
            // So narrow a window that the page's title row is shortened too.
            QWidget* tip = nullptr;
            ASSERT_NO_FATAL_FAILURE(ExpectTipOver(frame, ShortenedRow(330, 200), "Display at start-up", &tip));
            GrabWithTopLevels("zul-title-tip");

            // An edit whose text ends with '.' tells no whole text: no tip box at all.
            QWidget* sub = SubWindowOf(PeerOf(frame->m_hWnd));
            sub->resize(700, sub->height());
            ClickPage("Sign-on");
            HWND edit = Row(202);
            ASSERT_TRUE(::IsWindow(edit));
            QWidget* editPeer = PeerOf(edit);
            ASSERT_TRUE(editPeer);
            // The program's own text (a value read from the image), not a person's edit.
            const std::string shown = TextOf(edit);
            ::SetWindowText(edit, "Ready.");
            driver->Refresh();
            QTest::mouseMove(editPeer, QPoint(5, editPeer->height() / 2));
            driver->Refresh();
            EXPECT_FALSE(tip->isVisible()) << "no empty tip box";
            GrabWithTopLevels("zul-edit-no-tip");
            ::SetWindowText(edit, shown.c_str());
            finished = true;
        });
    });
}

// A title row too long for a wide window shows more than the tip's 80 characters before
// its "...": its tip shows the first 79 characters of its whole text all the same, as a
// label's does.
TEST_F(ZulDesktop, ATitleShortenedPastTheTipsLengthShowsItsTipAsALabelDoes)
{
    const std::string title = "Display at start-up: the display that the BIOS lights first, before any driver "
                              "has loaded, and the mode, the refresh rates and the keys it uses to switch displays, "
                              "each of them set here for every panel and every television the image knows of";
    {
        std::ifstream in(folder / "vga.zsf");
        std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string plain = "Title \"Display at start-up\"";
        script.replace(script.find(plain), plain.size(), "Title \"" + title + "\"");
        std::ofstream(folder / "vga.zsf") << script;
    }
    RunZul([&](QtPerson& person) {
        person.When("the open image", [this] { return MainRuns(); }, [&] {
            // A main window as wide as a laptop's screen, the document window over all of it.
            PeerOf(MainFrameOf(app_)->m_hWnd)->resize(1400, 600);
            QCoreApplication::processEvents();
            CChildFrame* frame = OpenImage("vga.dat");
            ASSERT_TRUE(frame);
            QWidget* sub = SubWindowOf(PeerOf(frame->m_hWnd));
            sub->resize(sub->parentWidget()->size());
            ClickPage("Display");
            QCoreApplication::processEvents();
            driver->Refresh();
            const std::string shown = TextOf(Row(200));
            ASSERT_GT(shown.size(), 83u) << shown;
            ASSERT_EQ(shown.substr(shown.size() - 3), "...");
            ASSERT_NO_FATAL_FAILURE(ExpectTipOver(frame, PeerOf(Row(200)), QString::fromStdString(title.substr(0, 79))));
            GrabWithTopLevels("zul-long-title-tip");
            finished = true;
        });
    });
}

TEST_F(ZulDesktop, AMessageBoxAndAFileDialogLeaveTheDocumentWindowsCaptionAsItIs)
{
    QImage before;
    // The document window's caption as the main window's grab shows it.
    const auto caption = [this](const QImage& image) {
        QMdiSubWindow* sub = SubWindowOf(PeerOf(ActiveDocumentWindow()->m_hWnd));
        QWidget* main = PeerOf(MainFrameOf(app_)->m_hWnd);
        const QRect strip(sub->mapTo(main, QPoint(0, 0)), QSize(sub->width(), sub->contentsMargins().top()));
        return image.copy(strip);
    };
    RunZul([&](QtPerson& person) {
        person.When("the open image", [this] { return MainRuns(); }, [&] {
            ASSERT_TRUE(OpenImage("vga.dat"));
            QCoreApplication::processEvents();
            before = caption(Grab(MainFrameOf(app_)->m_hWnd, "zul-caption-before"));
            MessageBox(MainFrameOf(app_)->m_hWnd, "Please appply the correct settings.",
                       "Please check settings files.", MB_OK);
            CFileDialog open(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, "All Files (*.*)|*.*||",
                             MainFrameOf(app_));
            open.DoModal();
            finished = true;
        });
        person.AtBox([&](QMessageBox& box) {
            QCoreApplication::processEvents();
            const QImage during = caption(Grab(MainFrameOf(app_)->m_hWnd, "zul-caption-under-box"));
            box.grab().save(QString::fromStdString(std::string(KIT_GRAB_DIR) + "/zul-settings-box.png"));
            EXPECT_EQ(during, before) << "the caption under the message box";
            box.button(QMessageBox::Ok)->click();
        });
        person.When("the file dialog", [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
                    [&] {
                        QCoreApplication::processEvents();
                        const QImage during = caption(Grab(MainFrameOf(app_)->m_hWnd, "zul-caption-under-files"));
                        EXPECT_EQ(during, before) << "the caption under the file dialog";
                        QApplication::activeModalWidget()->close();
                    });
    });
}

TEST_F(ZulDesktop, SpacePressesTheFocusedButtonAndAnEditTypesItsBlank)
{
    RunZul([&](QtPerson& person) {
        person.When("the main window", [this] { return MainRuns(); },
                    [this] { MainFrameOf(app_)->PostMessage(WM_COMMAND, ID_FILE_OPEN); });
        // A person types once the dialog shows as the active window.
        person.When("the Open dialog, active", [this] {
            return QtPerson::ModalCaption() == "Open" && QApplication::activeWindow() == PeerOf(Windows().ModalWindow());
        }, [&] {
            HWND dialog = Windows().ModalWindow();
            QWidget* image = PeerOf(::GetDlgItem(dialog, 411));
            ASSERT_TRUE(image);
            QTest::mouseClick(image, Qt::LeftButton);
            QTest::keyClicks(image, "my image.dat");
            driver->Refresh();
            EXPECT_EQ(TextOf(::GetDlgItem(dialog, 411)), "my image.dat");
            EXPECT_EQ(static_cast<QLineEdit*>(image)->text(), "my image.dat");
            // Tab to the image's "..." button, then Space.
            QTest::keyClick(image, Qt::Key_Tab);
            driver->Refresh();
            ASSERT_EQ(::GetFocus(), ::GetDlgItem(dialog, 415));
            // The desktop's focus is there too, with the button's focus frame.
            QWidget* browse = PeerOf(::GetDlgItem(dialog, 415));
            EXPECT_EQ(QApplication::focusWidget(), browse);
            Grab(dialog, "zul-open-button-focused");
            QTest::keyClick(PeerOf(::GetFocus()), Qt::Key_Space);
        });
        person.When("the file dialog of the \"...\" button",
                    [] {
                        for (QWidget* top : QApplication::topLevelWidgets())
                            if (auto* files = qobject_cast<QFileDialog*>(top); files && files->isVisible())
                                return true;
                        return false;
                    },
                    [] {
                        for (QWidget* top : QApplication::topLevelWidgets())
                            if (auto* files = qobject_cast<QFileDialog*>(top); files && files->isVisible()) {
                                EXPECT_EQ(files->windowTitle(), "Select Binary Data File");
                                files->reject();
                            }
                    });
        person.InModal("Open", [this] {
            Windows().EndModalLoop(Windows().ModalWindow(), IDCANCEL);
            finished = true;
        });
    });
}

TEST_F(ZulDesktop, ASecondImageOpensInFrontAndTheWindowMenuListsBoth)
{
    CChildFrame* first = nullptr;
    RunZul([&](QtPerson& person) {
        person.When("the main window", [this] { return MainRuns(); }, [&] {
            first = OpenImage("vga.dat");
            ASSERT_TRUE(first);
            // The second through the Open dialog, a window of its own that is active while the
            // image opens.
            MainFrameOf(app_)->PostMessage(WM_COMMAND, ID_FILE_OPEN);
        });
        person.InModal("Open", [&] {
            HWND dialog = Windows().ModalWindow();
            for (const auto& [id, path] : {std::pair{411, folder / "second.dat"}, std::pair{412, folder / "vga.zsf"}}) {
                QWidget* edit = PeerOf(::GetDlgItem(dialog, id));
                ASSERT_TRUE(edit);
                QTest::mouseClick(edit, Qt::LeftButton);
                QTest::keyClick(edit, Qt::Key_End);
                QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
                QTest::keyClicks(edit, QString::fromStdString(path.string()));
            }
            QTest::mouseClick(PeerOf(::GetDlgItem(dialog, IDOK)), Qt::LeftButton);
        });
        person.When("the second image", [this] {
            return MainRuns() && ActiveDocumentWindow() && TextOf(ActiveDocumentWindow()->m_hWnd).rfind("second.dat", 0) == 0;
        }, [&] {
            QCoreApplication::processEvents();
            driver->Refresh();
            CChildFrame* second = ActiveDocumentWindow();
            ASSERT_TRUE(first && second);
            ASSERT_NE(first, second);
            EXPECT_EQ(ActiveDocumentWindow(), second);
            EXPECT_EQ(TextOf(MainFrameOf(app_)->m_hWnd), "Quarn Zul - second.dat");
            QMdiSubWindow* firstSub = SubWindowOf(PeerOf(first->m_hWnd));
            QMdiSubWindow* secondSub = SubWindowOf(PeerOf(second->m_hWnd));
            ASSERT_TRUE(firstSub && secondSub && secondSub->mdiArea());
            // The new window is the area's active one and lies over the first.
            EXPECT_EQ(secondSub->mdiArea()->activeSubWindow(), secondSub);
            const QList<QMdiSubWindow*> stacked = secondSub->mdiArea()->subWindowList(QMdiArea::StackingOrder);
            EXPECT_EQ(stacked.back(), secondSub);
            EXPECT_TRUE(secondSub->windowTitle().startsWith("second.dat/vga.zsf")) << secondSub->windowTitle().toStdString();
            // Qt bringing back the window that was active before the dialog (as it does when
            // the main window is activated again) changes nothing: the model's stays in front.
            secondSub->mdiArea()->setActiveSubWindow(firstSub);
            QCoreApplication::processEvents();
            driver->Refresh();
            EXPECT_EQ(ActiveDocumentWindow(), second);
            EXPECT_EQ(secondSub->mdiArea()->activeSubWindow(), secondSub);
            EXPECT_EQ(secondSub->mdiArea()->subWindowList(QMdiArea::StackingOrder).back(), secondSub);
            Grab(MainFrameOf(app_)->m_hWnd, "zul-second-image");
            // The Window menu lists both, the active one checked.
            QMenuBar* bar = PeerOf(MainFrameOf(app_)->m_hWnd)->findChild<QMenuBar*>();
            ASSERT_TRUE(bar);
            QAction* window = nullptr;
            for (QAction* action : bar->actions())
                if (action->text() == "&Window")
                    window = action;
            ASSERT_TRUE(window);
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(window).center());
        });
        person.When("the Window menu", [] { return QApplication::activePopupWidget() != nullptr; }, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            QStringList items;
            QAction* firstItem = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->isSeparator())
                    continue;
                items << action->text() + (action->isChecked() ? " [x]" : "");
                if (action->text().startsWith("&1 "))
                    firstItem = action;
            }
            EXPECT_EQ(items, (QStringList{"&Cascade", "&Tile", "Arrange Icons", "&1 vga.dat/vga.zsf Ver 3.02",
                                          "&2 second.dat/vga.zsf Ver 3.02 [x]"}));
            GrabWithTopLevels("zul-window-menu");
            ASSERT_TRUE(firstItem);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(firstItem).center());
        });
        person.When("the first image chosen", [this] {
            return MainRuns() && ActiveDocumentWindow() && TextOf(ActiveDocumentWindow()->m_hWnd).rfind("vga.dat", 0) == 0;
        }, [&] {
            driver->Refresh();
            CChildFrame* active = ActiveDocumentWindow();
            ASSERT_TRUE(active);
            EXPECT_EQ(TextOf(active->m_hWnd), "vga.dat/vga.zsf Ver 3.02");
            QMdiSubWindow* sub = SubWindowOf(PeerOf(active->m_hWnd));
            ASSERT_TRUE(sub && sub->mdiArea());
            EXPECT_EQ(sub->mdiArea()->activeSubWindow(), sub);
            EXPECT_EQ(sub->mdiArea()->subWindowList(QMdiArea::StackingOrder).back(), sub);
            Grab(MainFrameOf(app_)->m_hWnd, "zul-window-chosen");
            // A press on the other window's caption makes it the model's active one.
            CChildFrame* other = nullptr;
            for (CWnd* frame : MainFrameOf(app_)->GetChildFrames())
                if (frame != active)
                    other = dynamic_cast<CChildFrame*>(frame);
            ASSERT_TRUE(other);
            QMdiSubWindow* otherSub = SubWindowOf(PeerOf(other->m_hWnd));
            ASSERT_TRUE(otherSub);
            const QPoint caption(otherSub->width() / 3, otherSub->contentsMargins().top() / 2);
            QTest::mousePress(otherSub, Qt::LeftButton, {}, caption);
            QTest::mouseRelease(otherSub, Qt::LeftButton, {}, caption);
            QCoreApplication::processEvents();
            driver->Refresh();
            EXPECT_EQ(ActiveDocumentWindow(), other);
            EXPECT_EQ(TextOf(MainFrameOf(app_)->m_hWnd), "Quarn Zul - second.dat");
            EXPECT_EQ(sub->mdiArea()->activeSubWindow(), otherSub);
            finished = true;
        });
    });
}
TEST_F(ZulDesktop, TheColumnTablesHorizontalBarReachesItsLastColumn)
{
    RunZul([&](QtPerson& person) {
        person.When("the main window", [this] { return MainRuns(); }, [&] {
            ASSERT_TRUE(OpenImage("vga.dat"));
            ClickPage("Display");
            // The document window settles in the main window's area first.
            QCoreApplication::processEvents();
            driver->Refresh();
            HWND table = Row(213);
            const FlexGridControl* cells = FlexGridOf(table);
            ASSERT_TRUE(cells);
            ASSERT_EQ(cells->Cols(), 5);
            EXPECT_EQ(cells->TextMatrix(0, 4), "Flags");
            EXPECT_FALSE(cells->ColIsVisible(4)) << "Depth and Flags lie beyond the table's width";
            // The table asks for a horizontal bar only, and shows it along its bottom.
            QWidget* grid = PeerOf(table);
            ASSERT_TRUE(grid);
            QScrollBar* horizontal = nullptr;
            for (QScrollBar* bar : grid->findChildren<QScrollBar*>())
                if (bar->isVisible()) {
                    EXPECT_EQ(bar->orientation(), Qt::Horizontal);
                    horizontal = bar;
                }
            ASSERT_TRUE(horizontal);
            EXPECT_EQ(horizontal->geometry().bottom(), grid->height() - 1);
            EXPECT_EQ(horizontal->geometry().width(), grid->width());
            Grab(MainFrameOf(app_)->m_hWnd, "zul-table-scroll-start");
            // A person clicks the bar's right end until the thumb stops.
            const QPoint rightArrow(horizontal->width() - 4, horizontal->height() / 2);
            for (int i = 0; i < 8; ++i) {
                QTest::mouseClick(horizontal, Qt::LeftButton, {}, rightArrow);
                driver->Refresh();
            }
            cells = FlexGridOf(table);
            EXPECT_EQ(horizontal->value(), horizontal->maximum());
            EXPECT_TRUE(cells->ColIsVisible(4));
            EXPECT_LE((cells->ColPos(4) + cells->ColWidth(4)) / FlexGridControl::kTwipsPerPixel, grid->width())
                << "the last column shows whole";
            const QImage shown = Grab(MainFrameOf(app_)->m_hWnd, "zul-table-scroll-end");
            // The header's last cell shows its title where the model places it.
            const QPoint flags = grid->mapTo(PeerOf(MainFrameOf(app_)->m_hWnd),
                                             QPoint(static_cast<int>(cells->ColPos(4) / FlexGridControl::kTwipsPerPixel) + 4, 8));
            EXPECT_NE(shown.pixelColor(flags), QColor(Qt::white));
            finished = true;
        });
    });
}

// An image opened through the Open dialog gives its page tree the keys without a click; the
// tree shows the pages closed, as the model holds them, and the keys walk what it shows.
TEST_F(ZulDesktop, AnOpenedImageGivesItsPageTreeTheKeysAndTheTreeShowsItsPagesClosed)
{
    RunZul([&](QtPerson& person) {
        person.When("the main window", [this] { return MainRuns(); },
                    [this] { MainFrameOf(app_)->PostMessage(WM_COMMAND, ID_FILE_OPEN); });
        person.InModal("Open", [&] {
            HWND dialog = Windows().ModalWindow();
            for (const auto& [id, path] : {std::pair{411, folder / "vga.dat"}, std::pair{412, folder / "vga.zsf"}}) {
                QWidget* edit = PeerOf(::GetDlgItem(dialog, id));
                ASSERT_TRUE(edit);
                QTest::mouseClick(edit, Qt::LeftButton);
                QTest::keyClick(edit, Qt::Key_End);
                QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
                QTest::keyClicks(edit, QString::fromStdString(path.string()));
            }
            QTest::keyClick(PeerOf(::GetDlgItem(dialog, 412)), Qt::Key_Return);
        });
        person.When("the image", [this] { return MainRuns() && ActiveDocumentWindow(); }, [&] {
            QCoreApplication::processEvents();
            driver->Refresh();
            driver->FollowFocus();
            CChildFrame* frame = ActiveDocumentWindow();
            const HWND tree = frame->GetTreeView().GetTreeCtrl().m_hWnd;
            EXPECT_EQ(::GetFocus(), tree);
            QWidget* shown = PeerOf(tree);
            ASSERT_TRUE(shown);
            EXPECT_EQ(QApplication::focusWidget(), shown) << "the desktop's focus follows the model's";
            EXPECT_EQ(ShownTreeRows(*PageTree()), (QStringList{"Option ROM", "Video BIOS Table"}));
            EXPECT_EQ(TextOf(Row(200)), "Option-ROM header");
            Grab(MainFrameOf(app_)->m_hWnd, "zul-tree-collapsed");
            auto press = [&](Qt::Key key) {
                QTest::keyClick(QApplication::focusWidget(), key);
                driver->Refresh();
            };
            press(Qt::Key_Down);
            EXPECT_EQ(TextOf(Row(200)), "Video BIOS table");
            press(Qt::Key_Down);
            EXPECT_EQ(TextOf(Row(200)), "Video BIOS table") << "its sub-pages are not shown";
            press(Qt::Key_Right);
            EXPECT_EQ(ShownTreeRows(*PageTree()), (QStringList{"Option ROM", "Video BIOS Table", ".Display", ".TV", ".Sign-on"}));
            press(Qt::Key_Down);
            EXPECT_EQ(TextOf(Row(200)), "Display at start-up");
            EXPECT_EQ(PageTree()->currentItem()->text(0), "Display");
            Grab(MainFrameOf(app_)->m_hWnd, "zul-tree-expanded");
            finished = true;
        });
    });
}

// Escape in a table's cell editor drops the edit and gives the table its scroll bar back, as
// Enter does after taking the text.
TEST_F(ZulDesktop, EscapeInATableCellGivesTheTableItsScrollBarBack)
{
    RunZul([&](QtPerson& person) {
        person.When("the main window", [this] { return MainRuns(); }, [&] {
            ShowDisplayPage();
            HWND table = Row(213);
            QWidget* grid = PeerOf(table);
            ASSERT_TRUE(grid);
            ASSERT_TRUE(ShowsHorizontalBar(grid)) << "Depth and Flags lie beyond the table's width";
            const std::string before = FlexGridOf(table)->TextMatrix(1, 1);
            // A click on row 1, column 1, then a digit opens the editor over the cell.
            const FlexGridControl* cells = FlexGridOf(table);
            const QPoint cell(static_cast<int>(cells->ColPos(1) / FlexGridControl::kTwipsPerPixel) + 5,
                              static_cast<int>(cells->RowPos(1) / FlexGridControl::kTwipsPerPixel) + 5);
            QTest::mouseClick(grid, Qt::LeftButton, {}, cell);
            driver->Refresh();
            QTest::keyClick(PeerOf(::GetFocus()), Qt::Key_8);
            driver->Refresh();
            ASSERT_TRUE(::IsWindowVisible(::GetFocus())) << "the cell editor is open";
            EXPECT_FALSE(ShowsHorizontalBar(grid)) << "no bars while the editor is open";
            Grab(MainFrameOf(app_)->m_hWnd, "zul-table-editing");
            QTest::keyClick(PeerOf(::GetFocus()), Qt::Key_Escape);
            QCoreApplication::processEvents();
            driver->Refresh();
            EXPECT_EQ(FlexGridOf(table)->TextMatrix(1, 1), before);
            EXPECT_EQ(::GetFocus(), table);
            EXPECT_TRUE(ShowsHorizontalBar(grid)) << "the bar is back after Escape";
            Grab(MainFrameOf(app_)->m_hWnd, "zul-table-after-escape");
            finished = true;
        });
    });
}

// A page's drop-down list opens with F4 after a click gave it the focus, and Alt+Up closes it;
// neither changes the value.
TEST_F(ZulDesktop, F4DropsAPagesListAndAltUpClosesIt)
{
    RunZul([&](QtPerson& person) {
        person.When("the main window", [this] { return MainRuns(); }, [&] {
            ShowDisplayPage();
            HWND boot = Row(202);
            auto* combo = qobject_cast<QComboBox*>(PeerOf(boot));
            ASSERT_TRUE(combo);
            const LRESULT value = ::SendMessage(boot, CB_GETCURSEL, 0, 0);
            // A click opens Qt's list and gives the box the focus; Escape closes the list.
            QTest::mouseClick(combo, Qt::LeftButton);
            ASSERT_TRUE(combo->view()->isVisible());
            QTest::keyClick(combo->view(), Qt::Key_Escape);
            QCoreApplication::processEvents();
            driver->Refresh();
            ASSERT_FALSE(combo->view()->isVisible());
            EXPECT_EQ(::GetFocus(), boot);
            QTest::keyClick(combo, Qt::Key_F4);
            driver->Refresh();
            EXPECT_TRUE(::SendMessage(boot, CB_GETDROPPEDSTATE, 0, 0));
            ASSERT_TRUE(combo->view()->isVisible());
            EXPECT_EQ(::SendMessage(boot, CB_GETCURSEL, 0, 0), value);
            GrabWithTopLevels("zul-list-dropped");
            QTest::keyClick(combo->view(), Qt::Key_Up, Qt::AltModifier);
            QCoreApplication::processEvents();
            driver->Refresh();
            EXPECT_FALSE(combo->view()->isVisible());
            EXPECT_FALSE(::SendMessage(boot, CB_GETDROPPEDSTATE, 0, 0));
            EXPECT_EQ(::SendMessage(boot, CB_GETCURSEL, 0, 0), value);
            finished = true;
        });
    });
}

// Another program replaces the open image (the test, between the person's steps): Ctrl+S
// asks in a box whose default is No; Enter there keeps the other program's file and the
// document modified; Ctrl+S again and Yes writes the document's image.
TEST_F(ZulDesktop, CtrlSOverAnImageChangedOnDiskAsksAndEnterKeepsTheOtherProgramsFile)
{
    const std::string image = (folder / "vga.dat").string();
    const std::string original = testsupport::ReadFile(image);
    const std::string asked = image + " has been changed on disk since it was opened. Replace it with this image?";
    const auto word = [&](std::size_t offset) { return testsupport::ReadFile(image).substr(offset, 2); };
    const auto save = [this] { QTest::keyClick(PeerOf(::GetFocus()), Qt::Key_S, Qt::ControlModifier); };
    RunZul([&](QtPerson& person) {
        person.When("the main window", [this] { return MainRuns(); }, [&] {
            ShowDisplayPage();
            QWidget* boot = PeerOf(Row(204));
            ASSERT_TRUE(boot);
            QTest::mouseClick(boot, Qt::LeftButton);
            QTest::keyClick(boot, Qt::Key_Home);
            QTest::keyClick(boot, Qt::Key_End, Qt::ShiftModifier);
            QTest::keyClicks(boot, "0x0118");
            driver->Refresh();
            // Another program writes its copy beside the image and renames it into place.
            std::string theirs = original;
            theirs[0xF00] = 0x5A;
            testsupport::WriteFile(image + ".other", theirs);
            fs::rename(image + ".other", image);
            save();
        });
        person.AtBox([&](QMessageBox& box) {
            EXPECT_EQ(box.text().toStdString(), asked);
            ASSERT_TRUE(box.button(QMessageBox::Yes) && box.button(QMessageBox::No));
            EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
            QCoreApplication::processEvents();
            box.grab().save(QString::fromStdString(std::string(KIT_GRAB_DIR) + "/zul-changed-on-disk-box.png"));
            GrabWithTopLevels("zul-changed-on-disk");
            QTest::keyClick(&box, Qt::Key_Return);
        });
        person.When("the main window after No", [this] { return MainRuns(); }, [&] {
            EXPECT_EQ(testsupport::ReadFile(image)[0xF00], 0x5A);
            EXPECT_EQ(word(0x122), original.substr(0x122, 2));
            EXPECT_EQ(TextOf(Row(204)), "0x0118") << "the document keeps its edit";
            save();
        });
        person.AtBox([&](QMessageBox& box) {
            EXPECT_EQ(box.text().toStdString(), asked);
            box.button(QMessageBox::Yes)->click();
        });
        person.When("the main window after Yes", [this] { return MainRuns(); }, [&] {
            EXPECT_EQ(word(0x122), std::string("\x18\x01", 2));
            EXPECT_EQ(testsupport::ReadFile(image)[0xF00], original[0xF00]);
            finished = true;
        });
    });
}

} // namespace

TEST_F(ZulDesktop, TheMainWindowAndItsDocumentWindowsCarryZulsIcon)
{
    // The icon as the desktop shows it, and as the program's resource holds it.
    const auto same = [](const QIcon& shown, HICON icon) {
        const QImage own = PixmapOfIcon(icon).toImage().convertToFormat(QImage::Format_ARGB32);
        return !shown.isNull() && !own.isNull() &&
               shown.pixmap(own.size()).toImage().convertToFormat(QImage::Format_ARGB32) == own;
    };
    RunZul([&](QtPerson& person) {
        person.When("the open image", [this] { return MainRuns(); }, [&] {
            HWND main = MainFrameOf(app_)->m_hWnd;
            const HICON mainIcon = ::LoadIcon(app_.m_hInstance, MAKEINTRESOURCE(128));
            ASSERT_TRUE(mainIcon);
            EXPECT_EQ(reinterpret_cast<HICON>(::SendMessage(main, WM_GETICON, ICON_BIG, 0)), mainIcon);
            EXPECT_EQ(reinterpret_cast<HICON>(::SendMessage(main, WM_GETICON, ICON_SMALL, 0)), mainIcon);
            QWidget* peer = PeerOf(main);
            ASSERT_TRUE(peer && peer->windowHandle());
            EXPECT_TRUE(same(peer->windowIcon(), mainIcon)) << "the main window's icon";
            // What a window manager reads (the window's icon property).
            EXPECT_FALSE(peer->windowHandle()->icon().isNull());
            CChildFrame* frame = OpenImage("vga.dat");
            ASSERT_TRUE(frame);
            driver->Refresh();
            const HICON documentIcon = ::LoadIcon(app_.m_hInstance, MAKEINTRESOURCE(CZulApp::IDR_ZULTYPE));
            ASSERT_TRUE(documentIcon);
            EXPECT_EQ(reinterpret_cast<HICON>(::SendMessage(frame->m_hWnd, WM_GETICON, ICON_SMALL, 0)), documentIcon);
            QMdiSubWindow* sub = SubWindowOf(PeerOf(frame->m_hWnd));
            ASSERT_TRUE(sub);
            EXPECT_TRUE(same(sub->windowIcon(), documentIcon)) << "the document window's caption";
            Grab(main, "zul-icons");
            finished = true;
        });
    });
}
