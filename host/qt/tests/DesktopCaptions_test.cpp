// What the desktop shows around the windows: the program's name as its application's (the
// windows' class on the desktop), message boxes wide enough for their captions, and a dialog
// without a caption (a splash) with no title bar, a thin border of its own that takes
// presses, over the window that owns it.

#include "QtTest.h"

#include "host/qt/CaptionRoom.h"
#include "host/qt/Peer.h"
#include "host/win/Dialog.h"
#include "host/win/MessageBox.h"
#include "host/win/WinGdi.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cerrno>

namespace {
constexpr UINT kSplash = 910;

DialogTemplate Splash()
{
    DialogTemplate dialog;
    dialog.style = WS_POPUP | DS_MODALFRAME;
    dialog.cx = 120;
    dialog.cy = 60;
    dialog.items = {{"Static", "Product", -1, WS_VISIBLE, 0, 10, 10, 100, 12}};
    return dialog;
}

// A dialog that counts the presses on its frame and on its client area.
class SplashDlg : public CDialog {
public:
    explicit SplashDlg(CWnd* owner) : CDialog(kSplash, owner) {}
    int framePresses = 0;
    int clientPresses = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCLBUTTONDOWN && wParam == HTBORDER)
            ++framePresses;
        if (message == WM_LBUTTONDOWN)
            ++clientPresses;
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

class DesktopCaptions : public QtDriverTest {
protected:
    void SetUp() override
    {
        QtDriverTest::SetUp();
        RegisterDialogTemplate(kSplash, Splash());
    }
    void TearDown() override
    {
        ClearDialogTemplates();
        QtDriverTest::TearDown();
    }

    // The width of the message box with this caption and text, as it shows.
    int BoxWidth(const char* caption, const char* text)
    {
        int width = -1;
        QTimer::singleShot(0, qApp, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            width = box->width();
            box->button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(MessageBox(nullptr, text, caption, MB_OK), IDOK);
        return width;
    }
};
} // namespace

TEST_F(DesktopCaptions, TheApplicationIsCalledAfterTheProgram)
{
    // The desktop's window class (WM_CLASS) and the application id are made of these.
    EXPECT_EQ(QCoreApplication::applicationName().toStdString(), program_invocation_short_name);
    EXPECT_EQ(QGuiApplication::desktopFileName(), QCoreApplication::applicationName());
    EXPECT_NE(QCoreApplication::applicationName(), "kit");
}

TEST_F(DesktopCaptions, AMessageBoxIsAsWideAsItsCaptionNeeds)
{
    const char* caption = "Please check settings files.";
    const int wide = BoxWidth(caption, "Please appply the correct settings.");
    EXPECT_GE(wide, CaptionRoom(QString::fromLatin1(caption)));
    // A short caption leaves the box as wide as its text needs.
    const int narrow = BoxWidth("ERROR", "Please appply the correct settings.");
    EXPECT_LT(narrow, wide);
    EXPECT_LT(narrow, CaptionRoom(QString::fromLatin1(caption)));
    // A caption longer than the screen leaves the box on the screen.
    const std::string endless(400, 'W');
    EXPECT_LE(BoxWidth(endless.c_str(), "Text."), QGuiApplication::primaryScreen()->availableGeometry().width());
}

TEST_F(DesktopCaptions, ADialogWithoutCaptionHasNoTitleBarAThinBorderAndStaysOverItsOwner)
{
    CWnd owner;
    ASSERT_TRUE(owner.Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 500, 400}, nullptr, 0));
    SplashDlg splash(&owner);
    WhenWaiting([&] {
        QWidget* peer = PeerOf(splash.m_hWnd);
        ASSERT_TRUE(peer);
        const Qt::WindowFlags flags = peer->windowFlags();
        EXPECT_TRUE(flags & Qt::FramelessWindowHint) << "no title bar of the desktop's";
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(peer->windowTitle().isEmpty());
        ASSERT_TRUE(peer->windowHandle());
        EXPECT_EQ(peer->windowHandle()->transientParent(), PeerOf(owner.m_hWnd)->windowHandle())
            << "kept over the window that owns it";

        // A line of the window-frame colour along every edge, around the client area (the
        // model's rectangle), whose face shows just inside it.
        const QImage image = Grab(splash.m_hWnd, "qt-captionless-dialog");
        RECT client;
        ::GetWindowRect(splash.m_hWnd, &client);
        EXPECT_EQ(image.size(), QSize(client.right - client.left + 2, client.bottom - client.top + 2));
        const QPoint middle(image.width() / 2, image.height() / 2);
        const QColor frame = FromColorRef(GetSysColor(COLOR_WINDOWFRAME));
        for (const QPoint edge : {QPoint(0, middle.y()), QPoint(image.width() - 1, middle.y()), QPoint(middle.x(), 0),
                                  QPoint(middle.x(), image.height() - 1)})
            EXPECT_EQ(image.pixelColor(edge), frame) << edge.x() << "," << edge.y();
        EXPECT_EQ(image.pixelColor(1, middle.y()), FromColorRef(GetSysColor(COLOR_BTNFACE)));
        EXPECT_EQ(peer->geometry().marginsRemoved(peer->contentsMargins()),
                  QRect(client.left, client.top, client.right - client.left, client.bottom - client.top))
            << "the client area at the model's place";

        // A press on the border is a press on the frame; inside it, on the client area.
        QWidget* border = peer->childAt(0, middle.y());
        ASSERT_TRUE(border);
        QTest::mouseClick(border, Qt::LeftButton, {}, border->mapFrom(peer, QPoint(0, middle.y())));
        QTest::mouseClick(peer, Qt::LeftButton, {}, QPoint(middle.x(), 3 * image.height() / 4));
        splash.EndDialog(IDOK);
    });
    EXPECT_EQ(splash.DoModal(), IDOK);
    EXPECT_EQ(splash.framePresses, 1);
    EXPECT_EQ(splash.clientPresses, 1);
}
