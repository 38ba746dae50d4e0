// zul's About box and splash on the Qt driver as a person sees them: the box's own white
// background, the pictures over the blue side panel, every text whole in its static, the
// mark inside the box; no caption, a thin border, kept over the main window; both grabbed
// to PNG; and any key a person presses, or a press on the border or inside, closes either.

#include "host/qt/tests/QtTest.h"

#include "host/qt/Peer.h"
#include "host/qt/Picture.h"
#include "host/win/WinGdi.h"
#include "imageeditor/app/CAboutDlg.h"

#include <QFontInfo>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include <functional>

namespace {
class AboutOnQt : public QtDriverTest {
protected:
    // Runs the box modally, looks at it once (grabbed as `grab`), then ends it.
    void Look(CAboutDlg& box, const char* grab, const std::function<void(HWND, QWidget&, const QImage&)>& look)
    {
        WhenWaiting([&] {
            QWidget* peer = PeerOf(box.m_hWnd);
            ASSERT_TRUE(peer);
            look(box.m_hWnd, *peer, Grab(box.m_hWnd, grab));
            box.EndDialog(IDOK);
        });
        EXPECT_EQ(box.DoModal(), IDOK);
    }

    QWidget* Control(HWND box, int id) const { return PeerOf(GetDlgItem(box, id)); }

    // The picture static's image as the program set it.
    static QImage PictureOf(HWND control)
    {
        return PixmapOfBitmap(reinterpret_cast<HBITMAP>(SendMessage(control, STM_GETIMAGE, IMAGE_BITMAP, 0))).toImage();
    }

    // How many pixels of the grab inside `area` (the picture's own coordinates) show the picture.
    static int PicturePixelsShown(const QImage& grab, QWidget* peer, const QImage& picture, const QRect& area)
    {
        const QPoint origin = peer->mapTo(peer->window(), QPoint(0, 0));
        int shown = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                shown += grab.pixelColor(origin + QPoint(x, y)) == picture.pixelColor(x, y) ? 1 : 0;
        return shown;
    }

    // A text static that is lower than its text needs.
    static std::string CutTexts(HWND box, std::initializer_list<int> ids, const QtDisplayDriver& driver)
    {
        std::string cut;
        for (int id : ids) {
            auto* label = qobject_cast<QLabel*>(driver.PeerOf(GetDlgItem(box, id)));
            if (!label) {
                cut += " " + std::to_string(id) + " (no label)";
                continue;
            }
            const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
            if (needed > label->height())
                cut += " " + std::to_string(id) + " (" + std::to_string(needed) + " > " +
                       std::to_string(label->height()) + ")";
        }
        return cut;
    }
};
} // namespace

TEST_F(AboutOnQt, TheBoxIsWhiteItsPicturesLieOverThePanelAndNoTextIsCut)
{
    CAboutDlg about(CAboutDlg::AboutBox, 0);
    Look(about, "zul-about", [&](HWND box, QWidget& peer, const QImage& image) {
        EXPECT_EQ(peer.contentsRect().size(), QSize(470, 260)) << "235 x 130 units of the system font, inside the border";

        // Between the version line and the credit line, and beside the texts: the box's white.
        const QRect version = Control(box, CAboutDlg::IDC_VERSION)->geometry();
        const QRect credit = Control(box, CAboutDlg::IDC_CREDIT)->geometry();
        ASSERT_LT(version.bottom() + 1, credit.top());
        EXPECT_EQ(image.pixelColor(version.center().x(), (version.bottom() + credit.top()) / 2), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(peer.width() - 3, peer.height() / 2), QColor(Qt::white));

        // The chip picture and the mark over the blue panel, every pixel of them.
        const QColor panelBlue(0x00, 0x33, 0xFF);
        EXPECT_EQ(image.pixelColor(3, peer.height() / 2), panelBlue);
        for (int id : {CAboutDlg::IDC_PICTURE, CAboutDlg::IDC_LOGO}) {
            SCOPED_TRACE(id);
            QWidget* picture = Control(box, id);
            const QImage own = PictureOf(GetDlgItem(box, id));
            ASSERT_FALSE(own.isNull());
            EXPECT_GE(picture->width(), own.width());
            EXPECT_GE(picture->height(), own.height());
            EXPECT_LE(picture->geometry().bottom(), peer.height() - 1) << "inside the box";
            EXPECT_EQ(PicturePixelsShown(image, picture, own, own.rect()), own.width() * own.height());
        }

        EXPECT_EQ(CutTexts(box,
                           {CAboutDlg::IDC_PRODUCT_NAME, CAboutDlg::IDC_PRODUCT_TITLE, CAboutDlg::IDC_VERSION,
                            CAboutDlg::IDC_CREDIT, CAboutDlg::IDC_COMPANY, CAboutDlg::IDC_LEGAL},
                           *driver),
                  "");
        EXPECT_EQ(QFontInfo(Control(box, CAboutDlg::IDC_PRODUCT_NAME)->font()).family(), "Roboto")
            << "the heavy face's font";
    });
}

TEST_F(AboutOnQt, TheSplashShowsItsPictureWithTheProductsTextsAndTheWhiteTextsOverIt)
{
    CAboutDlg splash(CAboutDlg::Splash, 60000);
    Look(splash, "zul-splash", [&](HWND box, QWidget&, const QImage& image) {
        QWidget* picture = Control(box, CAboutDlg::IDC_SPLASH_PICTURE);
        const QImage own = PictureOf(GetDlgItem(box, CAboutDlg::IDC_SPLASH_PICTURE));
        ASSERT_FALSE(own.isNull());
        EXPECT_EQ(picture->geometry(), QRect(100, 6, 370, 254)) << "the picture fills its static";
        // The product's name, title and version lie over the picture, black on white, in
        // both modes.
        for (int id : {CAboutDlg::IDC_PRODUCT_NAME, CAboutDlg::IDC_PRODUCT_TITLE, CAboutDlg::IDC_VERSION}) {
            SCOPED_TRACE(id);
            QWidget* text = Control(box, id);
            ASSERT_TRUE(text && text->isVisible());
            ASSERT_TRUE(text->geometry().intersects(picture->geometry()));
            int white = 0;
            int dark = 0;
            const QRect area = text->geometry();
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    white += pixel == QColor(Qt::white) ? 1 : 0;
                    dark += qGray(pixel.rgb()) < 80 ? 1 : 0;
                }
            EXPECT_GT(white, area.width() * area.height() / 2) << "on the white brush";
            EXPECT_GT(dark, 40) << "the black letters";
        }
        // Its foot, where no text lies, shows whole.
        const QRect foot(0, 220, own.width(), own.height() - 220);
        EXPECT_EQ(PicturePixelsShown(image, picture, own, foot), foot.width() * foot.height());
        // The white splash texts lie over its dark middle.
        QWidget* legal = Control(box, CAboutDlg::IDC_SPLASH_LEGAL);
        ASSERT_TRUE(legal->isVisible());
        int light = 0;
        const QRect text = legal->geometry();
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                light += qGray(image.pixel(x, y)) > 180 ? 1 : 0;
        EXPECT_GT(light, 200) << "the legal line's white letters";
        EXPECT_EQ(CutTexts(box, {CAboutDlg::IDC_SPLASH_LEGAL, CAboutDlg::IDC_SPLASH_CREDIT, CAboutDlg::IDC_SPLASH_COMPANY},
                           *driver),
                  "");
    });
}

TEST_F(AboutOnQt, NeitherShowsACaptionBothKeepAThinBorderAndStayOverTheMainWindow)
{
    CWnd main;
    ASSERT_TRUE(main.Create(nullptr, "Quarn Zul", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 800, 600}, nullptr, 0));
    for (const CAboutDlg::Mode mode : {CAboutDlg::AboutBox, CAboutDlg::Splash}) {
        SCOPED_TRACE(mode == CAboutDlg::Splash ? "the splash" : "the About box");
        CAboutDlg box(mode, 60000, &main);
        Look(box, mode == CAboutDlg::Splash ? "zul-splash-frame" : "zul-about-frame",
             [&](HWND, QWidget& peer, const QImage& image) {
                 // No title bar, so no title text and no minimise or maximise button.
                 EXPECT_TRUE(peer.windowFlags() & Qt::FramelessWindowHint);
                 EXPECT_FALSE(peer.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
                 EXPECT_TRUE(peer.windowTitle().isEmpty());
                 ASSERT_TRUE(peer.windowHandle());
                 EXPECT_EQ(peer.windowHandle()->transientParent(), PeerOf(main.m_hWnd)->windowHandle());
                 // A line of the window-frame colour around the box: beside the blue panel, the
                 // white and the splash picture.
                 const QPoint middle(image.width() / 2, image.height() / 2);
                 const QColor frame = FromColorRef(GetSysColor(COLOR_WINDOWFRAME));
                 for (const QPoint edge : {QPoint(0, middle.y()), QPoint(image.width() - 1, middle.y()),
                                           QPoint(middle.x(), 0), QPoint(middle.x(), image.height() - 1),
                                           QPoint(10, image.height() - 1)})
                     EXPECT_EQ(image.pixelColor(edge), frame) << edge.x() << "," << edge.y();
                 EXPECT_EQ(image.pixelColor(1, middle.y()), QColor(0x00, 0x33, 0xFF)) << "the panel inside it";
             });
    }
}

TEST_F(AboutOnQt, APressOnTheBorderOrInsideClosesTheBoxAndTheSplash)
{
    for (const CAboutDlg::Mode mode : {CAboutDlg::AboutBox, CAboutDlg::Splash})
        for (const bool onBorder : {true, false}) {
            SCOPED_TRACE(std::string(onBorder ? "on the border" : "inside") +
                         (mode == CAboutDlg::Splash ? " of the splash" : " of the About box"));
            CAboutDlg box(mode, 60000);
            WhenWaiting([&] {
                QWidget* peer = PeerOf(box.m_hWnd);
                ASSERT_TRUE(peer);
                const QPoint at = onBorder ? QPoint(peer->width() / 2, peer->height() - 1)
                                           : QPoint(peer->width() - 10, peer->height() / 2);
                QWidget* pressed = onBorder ? peer->childAt(at) : peer;
                ASSERT_TRUE(pressed);
                QTest::mouseClick(pressed, Qt::LeftButton, {}, pressed->mapFrom(peer, at));
            });
            EXPECT_NE(box.DoModal(), -2);
        }
}

TEST_F(AboutOnQt, AnyKeyAPersonPressesClosesTheBoxAndTheSplash)
{
    const struct {
        const char* name;
        Qt::Key key;
    } keys[] = {{"space", Qt::Key_Space}, {"a letter", Qt::Key_A}, {"enter", Qt::Key_Return}, {"escape", Qt::Key_Escape}};
    for (const CAboutDlg::Mode mode : {CAboutDlg::AboutBox, CAboutDlg::Splash})
        for (const auto& key : keys) {
            SCOPED_TRACE(std::string(key.name) + (mode == CAboutDlg::Splash ? " on the splash" : " on the About box"));
            CAboutDlg box(mode, 60000);
            bool pressed = false;
            WhenWaiting([&] {
                ASSERT_TRUE(PeerOf(box.m_hWnd));
                QTest::keyClick(PeerOf(box.m_hWnd), key.key);
                pressed = true;
            });
            // The box ended itself; a box the key left open is ended with -2.
            EXPECT_NE(box.DoModal(), -2);
            EXPECT_TRUE(pressed);
        }
}
