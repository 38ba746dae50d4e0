// Where the top-level peers go: a dialog over its owner's middle (over the desktop's screen
// without one), message boxes over their owner, and the desktop's moves and resizes of a top-level peer (a window manager's, here
// Qt's own resize of the peer) taken by the model, while the driver's own placing never
// comes back as a person's.

#include "QtTest.h"

#include "host/qt/WindowPlacement.h"
#include "host/win/Dialog.h"
#include "host/win/MessageBox.h"
#include "host/win/WinGdi.h"
#include "host/win/WinMessages.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace {
constexpr UINT kDialog = 910;

DialogTemplate PlainDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Placed";
    dialog.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    dialog.cx = 120;
    dialog.cy = 60;
    dialog.items = {{"Button", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 35, 40, 50, 14}};
    return dialog;
}

// A top-level window that counts the sizes it is told.
class SizedWnd : public CWnd {
public:
    std::vector<LPARAM> sizes;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SIZE)
            sizes.push_back(lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class WindowPlacementTest : public QtDriverTest {
protected:
    void SetUp() override
    {
        QtDriverTest::SetUp();
        RegisterDialogTemplate(kDialog, PlainDialog());
    }
    void TearDown() override
    {
        ClearDialogTemplates();
        QtDriverTest::TearDown();
    }
};

QPoint Middle(const QRect& rect) { return rect.center(); }

void ExpectNear(QPoint a, QPoint b, const char* what)
{
    EXPECT_LE(std::abs(a.x() - b.x()), 1) << what << ": " << a.x() << " vs " << b.x();
    EXPECT_LE(std::abs(a.y() - b.y()), 1) << what << ": " << a.y() << " vs " << b.y();
}
} // namespace

TEST_F(WindowPlacementTest, DialogsAndMessageBoxesShowOverTheirOwnersMiddle)
{
    CWnd owner;
    ASSERT_TRUE(owner.Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 80, 700, 530}, nullptr, 0));
    CDialog dialog(kDialog, &owner);
    QRect dialogShown;
    QSize dialogMinimum;
    QSize dialogMaximum;
    QRect boxShown;
    WhenWaiting([&] {
        dialogShown = PeerOf(dialog.m_hWnd)->geometry();
        dialogMinimum = PeerOf(dialog.m_hWnd)->minimumSize();
        dialogMaximum = PeerOf(dialog.m_hWnd)->maximumSize();
        // Looked at once the box shows at its own size.
        QTimer::singleShot(0, qApp, [&] {
            QTimer::singleShot(0, qApp, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    boxShown = box->geometry();
                    box->button(QMessageBox::Ok)->click();
                }
            });
        });
        MessageBox(dialog.m_hWnd, "Placed over its owner?", "Placed", MB_OK);
        QTest::mouseClick(PeerOf(GetDlgItem(dialog.m_hWnd, IDOK)), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // A dialog has no sizing border: the desktop cannot resize it; its owner can be resized.
    EXPECT_EQ(dialogMinimum, dialogShown.size());
    EXPECT_EQ(dialogMaximum, dialogShown.size());
    EXPECT_NE(PeerOf(owner.m_hWnd)->minimumSize(), PeerOf(owner.m_hWnd)->maximumSize());
    // Its program still gives it any size.
    CDialog resized(kDialog, &owner);
    QSize grown;
    WhenWaiting([&] {
        resized.MoveWindow(10, 10, 333, 222);
        grown = PeerOf(resized.m_hWnd)->size();
        QTest::mouseClick(PeerOf(GetDlgItem(resized.m_hWnd, IDOK)), Qt::LeftButton);
    });
    EXPECT_EQ(resized.DoModal(), IDOK);
    EXPECT_EQ(grown, QSize(333, 222));
    const QRect ownerShown(100, 80, 600, 450);
    ExpectNear(Middle(dialogShown), Middle(ownerShown), "dialog");
    ASSERT_FALSE(boxShown.isEmpty());
    ExpectNear(Middle(boxShown), Middle(dialogShown), "message box");
}

TEST_F(WindowPlacementTest, TheDesktopsResizeReachesTheModelAndTheDriversOwnPlacingDoesNot)
{
    SizedWnd window;
    ASSERT_TRUE(window.Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{10, 20, 410, 320}, nullptr, 0));
    driver->Refresh();
    QWidget* peer = PeerOf(window.m_hWnd);
    ASSERT_TRUE(peer);
    window.sizes.clear();

    // The desktop moves and resizes the peer: the model's window takes it, once.
    peer->setGeometry(50, 60, 500, 350);
    QCoreApplication::processEvents();
    RECT rect;
    window.GetWindowRect(&rect);
    EXPECT_EQ(rect.left, 50);
    EXPECT_EQ(rect.top, 60);
    EXPECT_EQ(rect.right, 550);
    EXPECT_EQ(rect.bottom, 410);
    ASSERT_EQ(window.sizes.size(), 1u);
    EXPECT_EQ(window.sizes[0], MAKELPARAM(500, 350));

    // The program places its window twice; the desktop's late news of the first placing is
    // not a person's resize: the model keeps the second.
    window.MoveWindow(20, 30, 300, 200);
    window.MoveWindow(25, 35, 320, 240);
    EXPECT_EQ(peer->geometry(), QRect(25, 35, 320, 240));
    peer->setGeometry(20, 30, 300, 200);
    QCoreApplication::processEvents();
    window.GetWindowRect(&rect);
    EXPECT_EQ(rect.left, 25);
    EXPECT_EQ(rect.right, 345);
    EXPECT_EQ(window.sizes.size(), 3u); // the program's two, nothing more
}

TEST_F(WindowPlacementTest, ADialogWithoutOwnerGoesOverTheMiddleOfTheDesktopsScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), screen.width());
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), screen.height());
    CDialog dialog(kDialog);
    QRect shown;
    WhenWaiting([&] {
        shown = PeerOf(dialog.m_hWnd)->geometry();
        QTest::mouseClick(PeerOf(GetDlgItem(dialog.m_hWnd, IDOK)), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ExpectNear(Middle(shown), Middle(QRect(QPoint(0, 0), screen.size())), "dialog");
}

// A frame whose caption lies above or left of the screen's free area moves in by as much; one
// that lies inside, or past the right or bottom edge, stays where it is.
TEST(FrameShiftIntoRoom, MovesOnlyAFrameWhoseCaptionLiesOffTheFreeArea)
{
    const QRect room(0, 24, 1280, 876); // a panel along the top
    struct Case {
        QRect frame;
        QPoint shift;
    };
    const Case cases[] = {
        {QRect(-1, -20, 642, 520), QPoint(1, 44)}, // client at the corner, frame above it
        {QRect(0, 24, 642, 520), QPoint(0, 0)},    // already inside
        {QRect(-50, 100, 642, 520), QPoint(50, 0)},
        {QRect(100, 0, 642, 520), QPoint(0, 24)},  // under the panel
        {QRect(900, 600, 642, 520), QPoint(0, 0)}, // past the right and bottom edges
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameShiftIntoRoom(c.frame, room), c.shift) << c.frame.x() << "," << c.frame.y();
    EXPECT_EQ(FrameShiftIntoRoom(QRect(-1, -20, 642, 520), QRect()), QPoint(0, 0));
}

// A window's first frame: one the desktop may resize shrinks to the free area, a fixed one
// keeps its size; either is moved so that as much of it as fits lies inside, its top-left
// corner always.
TEST(FirstFrameInRoom, CapsAResizableFrameAndPutsEveryFramesTopLeftOnTheFreeArea)
{
    const QRect room(0, 24, 400, 276); // 800x600 at a scale factor of 2, a panel along the top
    struct Case {
        const char* what;
        QRect frame;
        bool resizable;
        QRect fitted;
    };
    const Case cases[] = {
        {"fits already", QRect(10, 40, 300, 200), true, QRect(10, 40, 300, 200)},
        {"too large, at the corner", QRect(-1, -20, 642, 520), true, QRect(0, 24, 400, 276)},
        {"too wide only", QRect(50, 30, 642, 100), true, QRect(0, 30, 400, 100)},
        {"past the bottom right", QRect(300, 250, 200, 100), true, QRect(200, 200, 200, 100)},
        {"fixed and too large", QRect(-36, 19, 472, 262), false, QRect(0, 24, 472, 262)},
        {"fixed, past the right", QRect(353, 116, 401, 100), false, QRect(0, 116, 401, 100)},
        {"fixed and fits", QRect(20, 30, 200, 100), false, QRect(20, 30, 200, 100)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstFrameInRoom(c.frame, room, c.resizable), c.fitted) << c.what;
    EXPECT_EQ(FirstFrameInRoom(QRect(-1, -20, 642, 520), QRect(), true), QRect(-1, -20, 642, 520));
}
