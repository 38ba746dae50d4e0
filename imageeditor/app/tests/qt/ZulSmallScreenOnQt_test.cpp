// zul on a small screen at a laptop's scale factor (an 800x600 screen at QT_SCALE_FACTOR=2,
// 400x300 for the windows), on the Qt driver (offscreen): the main window's frame lies within
// the screen's free area, and the splash, the About box, the Open dialog, the selection
// dialog, a settings file dialog and a message box each show with their top-left corner on
// the screen. The main window and each dialog are grabbed to PNG under the build folder.
// The screen is the application's for the whole program, so these tests have a program of
// their own.

#include "host/qt/tests/QtPerson.h"
#include "host/qt/tests/QtTest.h"
#include "imageeditor/app/tests/qt/ZulFolderOnQt.h"

#include "host/win/CommandLineInfo.h"
#include "host/win/MessageBox.h"
#include "host/win/Registry.h"
#include "imageeditor/app/CMainFrame.h"
#include "imageeditor/app/CZulApp.h"
#include "imageeditor/app/tests/MainFrameOf.h"
#include "imageeditor/document/CZulDoc.h"
#include "imageeditor/document/LinkFile.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace {
namespace fs = std::filesystem;

class ZulSmallScreen : public ZulFolderOnQt {
protected:
    ZulSmallScreen() : ZulFolderOnQt("zul-small-screen") {}

    void SetUp() override
    {
        MakeFreshFolder();
        // The offscreen platform's one screen, 800x600 pixels, everything drawn twice as large.
        std::ofstream(folder / "screen.json")
            << R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 800, "height": 600, )"
               R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
        ::setenv("QT_SCALE_FACTOR", "2", 1);
        QtDriverTest::SetUp();
        CopySample("vga.dat");
        CopySample("vga.zsf");
        ::setenv("KIT_REGISTRY", (folder / "registry").c_str(), 1);
        // The selection component, registered as an installation registers it.
        const std::string regsvr = std::string("'") + KIT_REGSVR + "' '" + KIT_VANTRIX_LIBRARY + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(regsvr.c_str()), 0);
        UseTheFoldersRegistry();
        EnterTheFolder();
    }
    void TearDown() override
    {
        ZulFolderOnQt::TearDown();
        ::unsetenv("QT_SCALE_FACTOR");
    }
    std::string Platform() const override { return "offscreen:configfile=" + (folder / "screen.json").string(); }

    bool MainRuns() const
    {
        return MainFrameOf(app_) && Windows().ModalWindow() == MainFrameOf(app_)->m_hWnd && !QtPerson::Box() &&
               !QApplication::activeModalWidget();
    }
    // The modal window of this caption, other than the main window, waiting for the person.
    bool DialogWaits(const std::string& caption) const
    {
        const HWND modal = Windows().ModalWindow();
        return modal && (!MainFrameOf(app_) || modal != MainFrameOf(app_)->m_hWnd) && !QtPerson::Box() &&
               QtPerson::ModalCaption() == caption;
    }
    void PostCommand(UINT id) const { ::PostMessage(MainFrameOf(app_)->m_hWnd, WM_COMMAND, id, 0); }

    // The window's frame begins on the screen; it is grabbed as <name>.png.
    void ExpectTopLeftOnScreen(QWidget* window, const std::string& name)
    {
        ASSERT_TRUE(window) << name;
        QCoreApplication::processEvents();
        const QRect screen = window->screen()->geometry();
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(screen.contains(frame.topLeft()))
            << name << ": frame at " << frame.x() << "," << frame.y() << " on a screen of " << screen.width()
            << "x" << screen.height();
        std::filesystem::create_directories(KIT_GRAB_DIR);
        window->grab().save(QString::fromStdString(std::string(KIT_GRAB_DIR) + "/" + name + ".png"));
    }
    // The modal dialog of the model ends as its Cancel would end it.
    void EndDialog(const std::string& name)
    {
        const HWND modal = Windows().ModalWindow();
        ExpectTopLeftOnScreen(PeerOf(modal), name);
        Windows().EndModalLoop(modal, IDCANCEL);
    }

    CZulApp app_;
    bool finished_ = false;
};
} // namespace

TEST_F(ZulSmallScreen, TheMainWindowFitsTheScreenAndEveryDialogBeginsOnIt)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ASSERT_EQ(screen.size(), QSize(400, 300)) << "800x600 pixels at a scale factor of 2";
    int stage = 0;
    QtPerson person;
    person.When("the splash", [this] { return Windows().ModalWindow() != nullptr && !MainFrameOf(app_); },
                [this] {
                    HWND splash = Windows().ModalWindow();
                    ExpectTopLeftOnScreen(PeerOf(splash), "zul-small-splash");
                    QTest::keyClick(PeerOf(splash), Qt::Key_Space);
                });
    person.When("the main window", [&] { return MainRuns() && stage == 0; }, [&] {
        QWidget* main = PeerOf(MainFrameOf(app_)->m_hWnd);
        ASSERT_TRUE(main);
        QCoreApplication::processEvents();
        const QRect room = main->screen()->availableGeometry();
        const QRect frame = main->frameGeometry();
        EXPECT_TRUE(room.contains(frame)) << "the main window's frame " << frame.width() << "x" << frame.height()
                                          << " at " << frame.x() << "," << frame.y() << " on a free area of "
                                          << room.width() << "x" << room.height();
        // The model knows the window's size as the desktop shows it.
        RECT model{};
        ::GetWindowRect(MainFrameOf(app_)->m_hWnd, &model);
        EXPECT_LE(model.right - model.left, room.width());
        EXPECT_LE(model.bottom - model.top, room.height());
        ExpectTopLeftOnScreen(main, "zul-small-main");
        stage = 1;
        PostCommand(CZulApp::ID_APP_ABOUT);
    });
    person.When("the About box", [&] { return stage == 1 && DialogWaits(""); }, [&] {
        EndDialog("zul-small-about");
        stage = 2;
    });
    person.When("the main window again", [&] { return MainRuns() && stage == 2; }, [&] {
        stage = 3;
        PostCommand(CZulApp::ID_FILE_OPEN);
    });
    person.InModal("Open", [&] {
        EndDialog("zul-small-open");
        stage = 4;
    });
    person.When("the main window with no image", [&] { return MainRuns() && stage == 4; }, [&] {
        const std::string image = (folder / "vga.dat").string();
        ASSERT_TRUE(WriteLinkFile(image, (folder / "vga.zsf").string()));
        app_.OpenDocumentFile(image.c_str());
        driver->Refresh();
        stage = 5;
        PostCommand(CZulDoc::ID_SAVE_SELECTED_SETTINGS);
    });
    person.When("the selection dialog", [&] { return stage == 5 && DialogWaits("Save Selected Settings"); }, [&] {
        EndDialog("zul-small-selection");
        stage = 6;
    });
    person.When("the main window after the selection", [&] { return MainRuns() && stage == 6; }, [&] {
        stage = 7;
        PostCommand(CZulDoc::ID_APPLY_SELECTED_SETTINGS);
    });
    person.When("the file dialog",
                [&] { return stage == 7 && qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }, [&] {
                    QWidget* files = QApplication::activeModalWidget();
                    ExpectTopLeftOnScreen(files, "zul-small-file");
                    stage = 8;
                    files->close();
                });
    person.When("the main window with the image", [&] { return MainRuns() && stage == 8; }, [&] {
        stage = 9;
        MessageBox(MainFrameOf(app_)->m_hWnd, "Please apply the correct settings.", "Please check settings files.",
                   MB_OK | MB_ICONEXCLAMATION);
        finished_ = true;
    });
    person.AtBox([&](QMessageBox& box) {
        ExpectTopLeftOnScreen(&box, "zul-small-box");
        box.button(QMessageBox::Ok)->click();
    });
    person.When("the main window at the end", [this] { return finished_ && MainRuns(); },
                [this] { PeerOf(MainFrameOf(app_)->m_hWnd)->close(); });
    person.Start();
    ASSERT_TRUE(app_.InitInstance());
    app_.Run();
    EXPECT_TRUE(person.Done());
    EXPECT_EQ(stage, 9);
}
