// zul on the Qt driver as a person uses it, with real Qt mouse clicks and key presses on the
// peers (no step file): the splash ends on a key, File/Open... through the menu bar, the
// image chosen in the file dialog and its script proposed, a page picked in the tree, a
// number field and a table cell edited, Ctrl+S, the saved bytes checked; the page's rows end
// before its scroll bar; the main window resized as a window manager does it (its bars and
// document area follow); Help/Contents opens the help viewer. The main window (before and
// after the resize), the open menu and the help viewer are grabbed to PNG.

#include "host/qt/tests/QtTest.h"
#include "imageeditor/app/tests/qt/ZulFolderOnQt.h"
#include "host/qt/tests/TreeAtHand.h"

#include "base/Cp1252.h"

#include "host/qt/HelpViewer.h"
#include "host/win/FlexGrid.h"
#include "host/win/MessageBox.h"
#include "host/win/Registry.h"
#include "host/win/CommandLineInfo.h"
#include "imageeditor/app/CChildFrame.h"
#include "imageeditor/app/CMainFrame.h"
#include "imageeditor/app/CZulApp.h"
#include "imageeditor/app/tests/MainFrameOf.h"
#include "imageeditor/app/CZulView.h"
#include "imageeditor/app/tests/ProgramRegistry.h"
#include "testsupport/FileBytes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>

#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <fstream>
#include <iterator>
#include <set>

namespace {
namespace fs = std::filesystem;

// What the person does next, once the program shows what the step waits for.
struct Step {
    std::string what;
    std::function<bool()> ready;
    std::function<void()> act;
};

// Plays the steps while the program waits for input: each one as soon as it is ready
// (looked at every 10 ms of real time, also inside Qt's own dialogs), at most 20 s each; a
// step that never gets ready fails the test and ends the program.
class Person {
public:
    explicit Person(QtDisplayDriver& driver) : driver_(driver) {}
    void Then(std::string what, std::function<bool()> ready, std::function<void()> act)
    {
        steps_.push_back({std::move(what), std::move(ready), std::move(act)});
    }
    void Start()
    {
        since_ = std::chrono::steady_clock::now();
        QTimer::singleShot(10, &ticks_, [this] { Tick(); });
    }
    bool Done() const { return steps_.empty(); }

private:
    void Tick()
    {
        if (steps_.empty())
            return;
        driver_.Refresh();
        if (steps_.front().ready()) {
            Step step = std::move(steps_.front());
            steps_.pop_front();
            since_ = std::chrono::steady_clock::now();
            QTimer::singleShot(10, &ticks_, [this] { Tick(); });
            step.act();
            driver_.Refresh();
            return;
        }
        if (std::chrono::steady_clock::now() - since_ > std::chrono::seconds(20)) {
            std::string shown;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible())
                    shown += " [" + top->windowTitle().toStdString() + " " + top->metaObject()->className() + "]";
            const WindowState* modal = Windows().Find(Windows().ModalWindow());
            ADD_FAILURE() << "the program never came to: " << steps_.front().what << "; it waits in \""
                          << (modal ? modal->text : std::string()) << "\", showing" << shown;
            steps_.clear();
            GiveUp();
            return;
        }
        QTimer::singleShot(10, &ticks_, [this] { Tick(); });
    }
    static void GiveUp()
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible())
                dialog->reject();
        for (HWND modal = Windows().ModalWindow(); modal; modal = Windows().ModalWindow()) {
            WindowState* state = Windows().Find(modal);
            if (!state || state->modalResult)
                break;
            Windows().EndModalLoop(modal, -2);
        }
    }

    QtDisplayDriver& driver_;
    // The context of the person's timers: they end with the person.
    QObject ticks_;
    std::deque<Step> steps_;
    std::chrono::steady_clock::time_point since_;
};

std::string Bytes(const std::string& path, std::size_t offset, std::size_t count)
{
    const std::string all = testsupport::ReadFile(path);
    return offset + count <= all.size() ? all.substr(offset, count) : std::string();
}

int ByteSum(const std::string& bytes)
{
    int sum = 0;
    for (unsigned char b : bytes)
        sum += b;
    return sum & 0xFF;
}

class ZulOnQt : public ZulFolderOnQt {
protected:
    ZulOnQt() : ZulFolderOnQt("zul-qt") {}
    std::string image = (folder / "vga.dat").string();

    void SetUp() override
    {
        QtDriverTest::SetUp();
        MakeFreshFolder();
        CopySample("vga.dat");
        CopySample("vga.zsf");
        UseTheFoldersRegistry();
        // The help file of the build, as the registry would name its folder.
        const std::string help = fs::path(KIT_HELP_FILE).parent_path().string();
        SetRegistryText("HelpPath", help);
        if (HasFatalFailure())
            return;
        EnterTheFolder();
    }

    static QWidget* Shown(QWidget* widget) { return widget && widget->isVisible() ? widget : nullptr; }
    // The caption of the modal window the program waits in.
    static std::string ModalCaption()
    {
        const WindowState* state = Windows().Find(Windows().ModalWindow());
        return state ? state->text : std::string();
    }
    static QFileDialog* FileDialog()
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(top); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }
    static QMenu* OpenPopup()
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(top); menu && menu->isVisible())
                return menu;
        return nullptr;
    }
    static QAction* ActionNamed(const QList<QAction*>& actions, const QString& text)
    {
        for (QAction* action : actions)
            if (action->text() == text)
                return action;
        return nullptr;
    }
    QMenuBar* MenuBarOf(HWND frame) const
    {
        QWidget* peer = PeerOf(frame);
        return peer ? peer->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }
    // Clicks the popup's title on the frame's menu bar: the popup opens.
    void OpenMenu(HWND frame, const QString& title) const
    {
        QMenuBar* bar = MenuBarOf(frame);
        ASSERT_TRUE(bar);
        QAction* action = ActionNamed(bar->actions(), title);
        ASSERT_TRUE(action) << title.toStdString();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
    }
    // Clicks the item of the popup that is open.
    static void ClickItem(const QString& text)
    {
        QMenu* menu = OpenPopup();
        ASSERT_TRUE(menu);
        QAction* action = ActionNamed(menu->actions(), text);
        ASSERT_TRUE(action) << text.toStdString();
        ASSERT_TRUE(action->isEnabled()) << text.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }
    // Clicks a window's peer in its middle.
    void Click(HWND window) const
    {
        QWidget* peer = PeerOf(window);
        ASSERT_TRUE(peer);
        QTest::mouseClick(peer, Qt::LeftButton);
    }
    // The main window as it shows, with the open popup (a window of its own) painted over it.
    QImage GrabWithPopup(HWND frame, const std::string& name) const
    {
        QImage image = Grab(frame, name);
        QMenu* menu = OpenPopup();
        QWidget* window = PeerOf(frame);
        if (!menu || !window || image.isNull())
            return image;
        QPainter painter(&image);
        painter.drawImage(window->mapFromGlobal(menu->pos()), menu->grab().toImage());
        painter.end();
        image.save(QString::fromStdString(std::string(KIT_GRAB_DIR) + "/" + name + ".png"));
        return image;
    }

};

std::string TextOf(HWND window)
{
    const WindowState* state = Windows().Find(window);
    return state ? state->text : std::string();
}

CChildFrame* ActiveDocumentWindow(CZulApp& app)
{
    CMainFrame* main = MainFrameOf(app);
    return main ? dynamic_cast<CChildFrame*>(main->MDIGetActive()) : nullptr;
}
} // namespace

TEST_F(ZulOnQt, APersonOpensTheSampleThroughTheMenuEditsAFieldAndACellAndSaves)
{
    const std::string original = Bytes(image, 0, 4096);
    ASSERT_EQ(original.size(), 4096u);
    CZulApp app;
    const char* argv[] = {"zul"};
    AfxSetCommandLine(1, argv);
    Person person(*driver);
    HWND main = nullptr;
    auto page = [&](int id) -> HWND {
        CChildFrame* frame = ActiveDocumentWindow(app);
        return frame ? ::GetDlgItem(frame->GetPageView().m_hWnd, id) : nullptr;
    };

    person.Then("the splash", [] { return Windows().ModalWindow() != nullptr; },
                [&] { QTest::keyClick(PeerOf(Windows().ModalWindow()), Qt::Key_Space); });
    person.Then("the main window", [&] { return MainFrameOf(app) && Windows().ModalWindow() == MainFrameOf(app)->m_hWnd; },
                [&] {
                    main = MainFrameOf(app)->m_hWnd;
                    QMenuBar* bar = MenuBarOf(main);
                    ASSERT_TRUE(bar);
                    QStringList titles;
                    for (QAction* action : bar->actions())
                        titles << action->text();
                    EXPECT_EQ(titles, (QStringList{"&File", "&View", "&Help"}));
                    OpenMenu(main, "&File");
                });
    person.Then("the File menu", [] { return OpenPopup() != nullptr; }, [&] {
        QMenu* menu = OpenPopup();
        QStringList items;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                items << action->text();
        EXPECT_TRUE(items.contains("&Open...\tCtrl+O")) << items.join(", ").toStdString();
        EXPECT_TRUE(items.contains("E&xit")) << items.join(", ").toStdString();
        GrabWithPopup(main, "zul-menu-open");
        ClickItem("&Open...\tCtrl+O");
    });
    person.Then("the Open dialog", [] { return ModalCaption() == "Open"; },
                [&] { Click(::GetDlgItem(Windows().ModalWindow(), 415)); });
    person.Then("the file dialog", [] { return FileDialog() != nullptr; }, [&] {
        QFileDialog* dialog = FileDialog();
        EXPECT_EQ(dialog->windowTitle(), "Select Binary Data File");
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(name);
        // It opens in the current folder, where the image lies.
        EXPECT_EQ(fs::path(dialog->directory().absolutePath().toStdString()), folder);
        QTest::keyClicks(name, "vga.dat");
        // The list of names the dialog offers for the typed text goes away with Escape.
        if (QAbstractItemView* offered = name->completer() ? name->completer()->popup() : nullptr; offered && offered->isVisible())
            QTest::keyClick(offered, Qt::Key_Escape);
        // The dialog's Open button.
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->isDefault() && button->isVisible())
                QTest::mouseClick(button, Qt::LeftButton);

    });
    person.Then("the chosen image in the Open dialog",
                [] { return !FileDialog() && ModalCaption() == "Open"; }, [&] {
                    HWND dialog = Windows().ModalWindow();
                    EXPECT_EQ(static_cast<QLineEdit*>(PeerOf(::GetDlgItem(dialog, 411)))->text().toStdString(), image);
                    // The script beside the image is proposed.
                    EXPECT_EQ(static_cast<QLineEdit*>(PeerOf(::GetDlgItem(dialog, 412)))->text().toStdString(),
                              (folder / "vga.zsf").string());
                    Click(::GetDlgItem(dialog, IDOK));
                });
    person.Then("the document window", [&] { return Windows().ModalWindow() == main && page(200) != nullptr; }, [&] {
        CChildFrame* frame = ActiveDocumentWindow(app);
        ASSERT_TRUE(frame);
        // The document window's caption, the document's menu.
        auto* sub = qobject_cast<QMdiSubWindow*>(PeerOf(frame->m_hWnd)->parentWidget());
        ASSERT_TRUE(sub);
        EXPECT_EQ(sub->windowTitle().toStdString(), TextOf(frame->m_hWnd));
        EXPECT_EQ(sub->windowTitle().toStdString().rfind("vga.dat/vga.zsf", 0), 0u) << sub->windowTitle().toStdString();
        QStringList titles;
        for (QAction* action : MenuBarOf(main)->actions())
            titles << action->text();
        EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "&BIOS Settings", "&Window", "&Help"}));
        // The page in the tree, below its closed parent.
        auto* tree = qobject_cast<QTreeWidget*>(PeerOf(frame->GetTreeView().GetTreeCtrl().m_hWnd));
        ASSERT_TRUE(tree);
        EXPECT_TRUE(ClickTreeItem(*tree, "Display"));
    });
    person.Then("the Display page", [&] { return page(200) && TextOf(page(200)) == "Display at start-up"; },
                [&] {
                    // The boot mode: click the field, select its text, type the new value.
                    QWidget* field = PeerOf(page(204));
                    ASSERT_TRUE(field);
                    QTest::mouseClick(field, Qt::LeftButton);
                    QTest::keyClick(field, Qt::Key_Home);
                    QTest::keyClick(field, Qt::Key_End, Qt::ShiftModifier);
                    QTest::keyClicks(field, "0x0118");
                    driver->Refresh();
                    EXPECT_EQ(static_cast<QLineEdit*>(field)->text().toStdString(), "0x0118");
                    // The first mode's width in the table: click the cell, type 800, Enter.
                    HWND gridWindow = page(213);
                    QWidget* grid = PeerOf(gridWindow);
                    const FlexGridControl* cells = FlexGridOf(gridWindow);
                    ASSERT_TRUE(grid && cells);
                    const long twips = FlexGridControl::kTwipsPerPixel;
                    const QPoint cell(static_cast<int>((cells->ColPos(1) + cells->ColWidth(1) / 2) / twips),
                                      static_cast<int>((cells->RowPos(1) + cells->RowHeight(1) / 2) / twips));
                    QTest::mouseClick(grid, Qt::LeftButton, {}, cell);
                    QTest::keyClicks(PeerOf(GetFocus()), "800");
                    QTest::keyClick(PeerOf(GetFocus()), Qt::Key_Return);
                });
    person.Then("the edited page", [] { return true; }, [&] {
        Grab(main, "zul-main-document");
        // Ctrl+S saves.
        QTest::keyClick(PeerOf(GetFocus()), Qt::Key_S, Qt::ControlModifier);
    });
    person.Then("the saved image", [&] { return Bytes(image, 290, 2) == std::string("\x18\x01", 2); }, [] {});
    person.Then("the page's rows beside its scroll bar", [] { return true; }, [&] {
        // The page view's scroll bar lies in the view's strip right of its client area, and no
        // row reaches under it.
        CZulView& view = ActiveDocumentWindow(app)->GetPageView();
        QWidget* shown = PeerOf(view.m_hWnd);
        ASSERT_TRUE(shown);
        auto* bar = shown->findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_TRUE(bar);
        RECT client;
        view.GetClientRect(&client);
        EXPECT_EQ(bar->geometry().left(), client.right);
        EXPECT_EQ(bar->geometry().right(), shown->width() - 1);
        for (HWND row = ::GetWindow(view.m_hWnd, GW_CHILD); row; row = ::GetWindow(row, GW_HWNDNEXT))
            if (QWidget* peer = Shown(PeerOf(row))) {
                EXPECT_LE(peer->geometry().right(), bar->geometry().left() - 1) << TextOf(row);
            }
    });
    person.Then("the main window resized by the desktop", [] { return true; }, [&] {
        // A real Qt resize of the main window's peer, as a window manager makes it: the model's
        // main window takes the size and lays out its bars and its document area.
        QWidget* window = PeerOf(main);
        ASSERT_TRUE(window);
        CMainFrame* frame = MainFrameOf(app);
        // Larger (grabbed), then smaller than the document window.
        for (const QSize change : {QSize(200, 120), QSize(-300, -300)}) {
            RECT before;
            frame->GetWindowRect(&before);
            window->resize(window->size() + change);
            QCoreApplication::processEvents();
            driver->Refresh();
            RECT after;
            frame->GetWindowRect(&after);
            EXPECT_EQ(after.right - after.left, before.right - before.left + change.width());
            EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + change.height());
            RECT client;
            frame->GetClientRect(&client);
            auto placeIn = [&](CWnd& bar) {
                RECT rect;
                bar.GetWindowRect(&rect);
                frame->ScreenToClient(&rect);
                return rect;
            };
            const RECT tools = placeIn(frame->GetToolBar());
            const RECT status = placeIn(frame->GetStatusBar());
            const RECT area = frame->GetMDIClientArea();
            EXPECT_EQ(tools.top, 0);
            EXPECT_EQ(tools.right, client.right);
            EXPECT_EQ(status.bottom, client.bottom);
            EXPECT_EQ(status.right, client.right);
            EXPECT_EQ(area.top, tools.bottom);
            EXPECT_EQ(area.bottom, status.top);
            EXPECT_EQ(area.right, client.right);
            // The peers show it: the status bar along the new bottom, the document area between.
            QWidget* statusPeer = PeerOf(frame->GetStatusBar().m_hWnd);
            ASSERT_TRUE(statusPeer);
            EXPECT_EQ(statusPeer->geometry(),
                      QRect(status.left, status.top, status.right - status.left, status.bottom - status.top));
            auto* documents = qobject_cast<QMdiSubWindow*>(PeerOf(ActiveDocumentWindow(app)->m_hWnd)->parentWidget());
            ASSERT_TRUE(documents && documents->mdiArea());
            EXPECT_EQ(documents->mdiArea()->geometry(),
                      QRect(area.left, area.top, area.right - area.left, area.bottom - area.top));
            const QImage grabbed = Grab(main, change.width() > 0 ? "zul-main-resized" : "zul-main-shrunk");
            EXPECT_EQ(grabbed.size(), window->size() * grabbed.devicePixelRatio());
            // The status bar's panes are painted at the bottom of the grabbed window, not
            // what a client that kept its old size would show there.
            const QPoint pane = statusPeer->mapTo(window, QPoint(statusPeer->width() / 2, statusPeer->height() / 2));
            EXPECT_EQ(statusPeer->grab().toImage().pixelColor(statusPeer->width() / 2, statusPeer->height() / 2),
                      grabbed.pixelColor(pane));
        }
        OpenMenu(main, "&Help");
    });
    person.Then("the Help menu", [] { return OpenPopup() != nullptr; }, [&] { ClickItem("&Contents"); });
    person.Then("the help viewer", [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->findChild<QTextBrowser*>())
                return true;
        return false;
    }, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* browser = top->findChild<QTextBrowser*>(); browser && top->isVisible()) {
                EXPECT_TRUE(browser->toPlainText().contains("Zul, the video BIOS image editor"))
                    << browser->toPlainText().toStdString();
                std::filesystem::create_directories(KIT_GRAB_DIR);
                top->grab().save(QString::fromStdString(std::string(KIT_GRAB_DIR) + "/zul-help-viewer.png"));
                top->close();
            }
        OpenMenu(main, "&File");
    });
    person.Then("the File menu again", [] { return OpenPopup() != nullptr; }, [&] { ClickItem("E&xit"); });

    ASSERT_TRUE(app.InitInstance());
    person.Start();
    app.Run();
    EXPECT_TRUE(person.Done());

    const std::string saved = Bytes(image, 0, 4096);
    ASSERT_EQ(saved.size(), 4096u);
    EXPECT_EQ(saved.substr(290, 2), std::string("\x18\x01", 2)); // boot mode 0x0118
    EXPECT_EQ(saved.substr(304, 4), std::string("\x01\x01\x20\x03", 4)); // first mode 800 wide
    EXPECT_EQ(ByteSum(saved.substr(256, 384)), 0); // the table's checksum corrected
    EXPECT_EQ(ByteSum(saved), 0); // and the ROM's
}

namespace {
// Types the text as a person's keyboard does, letter by letter, also letters that have no
// key of their own (QTest's own typing knows only ASCII).
void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar letter : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}
} // namespace

// A folder and images whose names hold "ä" and "é", as the desktop shows them: one image
// typed into the Open dialog (its script proposed when the field is left), the other picked
// with the browse button in the desktop's file dialog; each opens with its script, shows its
// name in the title and saves under its own name.
TEST_F(ZulOnQt, ImagesWhoseNamesHoldAccentsOpenTypedAndPickedAndSave)
{
    const fs::path accents = folder / "my dir \xC3\xA4";
    fs::create_directories(accents);
    const std::string typed = (accents / "vga \xC3\xA9.dat").string();
    const std::string picked = (accents / "b\xC3\xA4se \xC3\xA9.dat").string();
    for (const std::string& image : {typed, picked}) {
        fs::copy_file(fs::path(KIT_SOURCE_DIR) / "samples" / "vga.dat", image);
        fs::copy_file(fs::path(KIT_SOURCE_DIR) / "samples" / "vga.zsf", fs::path(image).replace_extension(".zsf"));
    }
    auto inode = [](const std::string& path) {
        struct stat status {};
        return ::stat(path.c_str(), &status) == 0 ? status.st_ino : ino_t(0);
    };
    const ino_t pickedBefore = inode(picked);

    CZulApp app;
    const char* argv[] = {"zul"};
    AfxSetCommandLine(1, argv);
    Person person(*driver);
    HWND main = nullptr;
    auto edit = [this](int id) { return static_cast<QLineEdit*>(PeerOf(::GetDlgItem(Windows().ModalWindow(), id))); };
    auto page = [&](int id) -> HWND {
        CChildFrame* frame = ActiveDocumentWindow(app);
        return frame ? ::GetDlgItem(frame->GetPageView().m_hWnd, id) : nullptr;
    };
    auto title = [&] {
        CChildFrame* frame = ActiveDocumentWindow(app);
        auto* sub = frame ? qobject_cast<QMdiSubWindow*>(PeerOf(frame->m_hWnd)->parentWidget()) : nullptr;
        return sub ? sub->windowTitle() : QString();
    };
    auto openDialog = [&] { OpenMenu(main, "&File"); };

    person.Then("the splash", [] { return Windows().ModalWindow() != nullptr; },
                [&] { QTest::keyClick(PeerOf(Windows().ModalWindow()), Qt::Key_Space); });
    person.Then("the main window", [&] { return MainFrameOf(app) && Windows().ModalWindow() == MainFrameOf(app)->m_hWnd; },
                [&] {
                    main = MainFrameOf(app)->m_hWnd;
                    openDialog();
                });
    person.Then("the File menu", [] { return OpenPopup() != nullptr; }, [&] { ClickItem("&Open...\tCtrl+O"); });
    person.Then("the Open dialog", [] { return ModalCaption() == "Open"; }, [&] {
        // The image's path typed as the desktop shows it, then Tab leaves the field.
        QLineEdit* image = edit(411);
        ASSERT_TRUE(image);
        QTest::mouseClick(image, Qt::LeftButton);
        TypeText(image, QString::fromStdString(typed));
        QTest::keyClick(image, Qt::Key_Tab);
    });
    person.Then("the proposed script", [&] { return edit(412) && !edit(412)->text().isEmpty(); }, [&] {
        EXPECT_EQ(edit(411)->text().toStdString(), typed);
        EXPECT_EQ(edit(412)->text().toStdString(), fs::path(typed).replace_extension(".zsf").string());
        Grab(Windows().ModalWindow(), "zul-open-accents-typed");
        Click(::GetDlgItem(Windows().ModalWindow(), IDOK));
    });
    person.Then("the typed image's document",
                [&] {
                    return Windows().ModalWindow() == main &&
                           title().startsWith(QString::fromUtf8("vga \xC3\xA9.dat/vga \xC3\xA9.zsf"));
                },
                [&] {
                    // A page shown and a field edited, then Ctrl+S.
                    auto* tree = qobject_cast<QTreeWidget*>(
                        PeerOf(ActiveDocumentWindow(app)->GetTreeView().GetTreeCtrl().m_hWnd));
                    ASSERT_TRUE(tree);
                    EXPECT_TRUE(ClickTreeItem(*tree, "Display"));
                });
    person.Then("the Display page", [&] { return page(200) && TextOf(page(200)) == "Display at start-up"; }, [&] {
        QWidget* field = PeerOf(page(204));
        ASSERT_TRUE(field);
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClick(field, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(field, "0x0118");
        QTest::keyClick(PeerOf(GetFocus()), Qt::Key_S, Qt::ControlModifier);
    });
    person.Then("the typed image saved", [&] { return Bytes(typed, 290, 2) == std::string("\x18\x01", 2); },
                [&] { openDialog(); });
    person.Then("the File menu again", [] { return OpenPopup() != nullptr; }, [&] { ClickItem("&Open...\tCtrl+O"); });
    person.Then("the Open dialog again", [] { return ModalCaption() == "Open"; },
                [&] { Click(::GetDlgItem(Windows().ModalWindow(), 415)); });
    // In the desktop's file dialog: into the folder by its name, then the file by its name.
    auto typeInFileDialog = [](const QString& text) {
        QFileDialog* dialog = FileDialog();
        auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        ASSERT_TRUE(name);
        name->clear();
        TypeText(name, text);
        // The names the dialog offers for the typed text go away; Enter takes the name.
        if (QAbstractItemView* offered = name->completer() ? name->completer()->popup() : nullptr)
            offered->hide();
        EXPECT_EQ(name->text(), text);
        QTest::keyClick(name, Qt::Key_Return);
    };
    person.Then("the file dialog", [] { return FileDialog() != nullptr; },
                [&] { typeInFileDialog(QString::fromStdString(accents.filename().string())); });
    person.Then("the folder with the accent in the file dialog",
                [&] { return FileDialog() && FileDialog()->directory().absolutePath().toStdString() == accents.string(); },
                [&] { typeInFileDialog(QString::fromStdString(fs::path(picked).filename().string())); });
    person.Then("the picked image in the Open dialog", [] { return !FileDialog() && ModalCaption() == "Open"; }, [&] {
        EXPECT_EQ(edit(411)->text().toStdString(), picked);
        EXPECT_EQ(edit(412)->text().toStdString(), fs::path(picked).replace_extension(".zsf").string());
        Click(::GetDlgItem(Windows().ModalWindow(), IDOK));
    });
    person.Then("the picked image's document",
                [&] { return Windows().ModalWindow() == main && title().startsWith(QString::fromUtf8("b\xC3\xA4se \xC3\xA9.dat/")); },
                [&] {
                    Grab(main, "zul-main-accents");
                    QTest::keyClick(PeerOf(GetFocus()), Qt::Key_S, Qt::ControlModifier);
                });
    person.Then("the picked image saved", [&] { return inode(picked) != pickedBefore; }, [&] {
        // Saved under its own name: a new file took its place, beside no stray one.
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(accents))
            names.insert(entry.path().filename().string());
        EXPECT_EQ(names, (std::set<std::string>{"vga \xC3\xA9.dat", "vga \xC3\xA9.zsf", "vga \xC3\xA9.ztf",
                                                "b\xC3\xA4se \xC3\xA9.dat", "b\xC3\xA4se \xC3\xA9.zsf",
                                                "b\xC3\xA4se \xC3\xA9.ztf"}));
        // The link file keeps the script's path as the model holds it, in code page 1252.
        EXPECT_EQ(testsupport::ReadFile((accents / "vga \xC3\xA9.ztf").string()),
                  Utf8ToCp1252(fs::path(typed).replace_extension(".zsf").string()).value() + std::string(1, '\0'));
        OpenMenu(main, "&File");
    });
    person.Then("the File menu to end", [] { return OpenPopup() != nullptr; }, [&] { ClickItem("E&xit"); });

    ASSERT_TRUE(app.InitInstance());
    person.Start();
    app.Run();
    EXPECT_TRUE(person.Done());
    EXPECT_EQ(ByteSum(Bytes(typed, 0, 4096)), 0);
    EXPECT_EQ(ByteSum(Bytes(picked, 0, 4096)), 0);
}
