// How dialogs look on the Qt driver: the background a dialog answers for itself, overlapping
// controls stacked as the model stacks them, the fonts' sizes and faces, and message boxes
// in the dialogs' face.

#include "QtTest.h"

#include "host/qt/Peer.h"
#include "host/qt/Text.h"
#include "host/win/Brush.h"
#include "host/win/Dc.h"
#include "host/win/Dialog.h"
#include "host/win/MessageBox.h"

#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace {
constexpr UINT kLookDialog = 910;
constexpr int kFrame = 911; // a group box, first in the template
constexpr int kUpper = 912; // before kLower in the template, so over it
constexpr int kLower = 913;
constexpr int kLater = 914; // made by the program after the template's controls

DialogTemplate LookDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Look";
    dialog.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    dialog.fontFace = "MS Sans Serif";
    dialog.cx = 200;
    dialog.cy = 120;
    dialog.items = {
        {"Button", "Frame", kFrame, WS_VISIBLE | BS_GROUPBOX, 0, 5, 5, 150, 100},
        {"Static", "", kUpper, WS_VISIBLE, 0, 20, 20, 60, 40},
        {"Static", "", kLower, WS_VISIBLE, 0, 50, 40, 60, 40},
    };
    return dialog;
}

// Answers its own background (white, unless told not to) and paints its statics: the upper
// one red, the lower one blue, the later one green.
class LookDlg : public CDialog {
public:
    LookDlg() : CDialog(kLookDialog) {}
    bool white = true;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CTLCOLORDLG && white)
            return reinterpret_cast<LRESULT>(static_cast<HBRUSH>(white_));
        if (message == WM_CTLCOLORSTATIC) {
            switch (::GetDlgCtrlID(reinterpret_cast<HWND>(lParam))) {
            case kUpper: return reinterpret_cast<LRESULT>(static_cast<HBRUSH>(red_));
            case kLower: return reinterpret_cast<LRESULT>(static_cast<HBRUSH>(blue_));
            case kLater: return reinterpret_cast<LRESULT>(static_cast<HBRUSH>(green_));
            default: break;
            }
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }

private:
    CBrush white_{0xFFFFFF};
    CBrush red_{0x0000FF};
    CBrush blue_{0xFF0000};
    CBrush green_{0x00FF00};
};

class DialogLook : public QtDriverTest {
protected:
    void SetUp() override
    {
        QtDriverTest::SetUp();
        RegisterDialogTemplate(kLookDialog, LookDialog());
    }
    void TearDown() override
    {
        ClearDialogTemplates();
        QtDriverTest::TearDown();
    }

    QWidget* Control(HWND dialog, int id) const { return PeerOf(GetDlgItem(dialog, id)); }
};

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 255, 0);

void BringToTop(HWND window) { SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }
} // namespace

TEST_F(DialogLook, ADialogPaintsTheBackgroundItAnswersForItself)
{
    for (const bool white : {true, false}) {
        SCOPED_TRACE(white ? "answers white" : "answers nothing");
        LookDlg dialog;
        dialog.white = white;
        QColor corner;
        WhenWaiting([&] {
            const QImage image = Grab(dialog.m_hWnd, white ? "qt-dialog-white" : "qt-dialog-face");
            corner = image.pixelColor(image.width() - 4, image.height() - 4);
            dialog.EndDialog(IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(corner, white ? QColor(Qt::white) : FromColorRef(GetSysColor(COLOR_BTNFACE)));
    }
}

TEST_F(DialogLook, OverlappingControlsLieInTheModelsOrder)
{
    LookDlg dialog;
    WhenWaiting([&] {
        HWND window = dialog.m_hWnd;
        QWidget* box = PeerOf(window);
        QWidget* upper = Control(window, kUpper);
        QWidget* lower = Control(window, kLower);
        ASSERT_TRUE(box && upper && lower);
        const QPoint overlap = (upper->geometry() & lower->geometry()).center();
        ASSERT_FALSE((upper->geometry() & lower->geometry()).isEmpty());
        const QPoint upperOnly = upper->geometry().topLeft() + QPoint(3, 3);

        QImage image = Grab(window, "qt-stacking");
        EXPECT_EQ(image.pixelColor(overlap), kRed) << "the first control of the template lies on top";
        EXPECT_EQ(box->childAt(overlap), upper) << "and takes the mouse there";
        EXPECT_EQ(box->childAt(upperOnly), upper) << "a group box lies under the controls it frames";

        // A control the program makes later lies under the template's ones, until it is
        // brought to the top.
        HWND later = CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 10, 10, 400, 300, window,
                                    reinterpret_cast<HMENU>(kLater), nullptr, nullptr);
        image = Grab(window, "qt-stacking-later");
        EXPECT_EQ(image.pixelColor(overlap), kRed);
        BringToTop(later);
        image = Grab(window, "qt-stacking-later-on-top");
        EXPECT_EQ(image.pixelColor(overlap), kGreen);
        EXPECT_EQ(image.pixelColor(upperOnly), kGreen);
        DestroyWindow(later);

        BringToTop(GetDlgItem(window, kLower));
        image = Grab(window, "qt-stacking-lower-on-top");
        EXPECT_EQ(image.pixelColor(overlap), kBlue) << "SetWindowPos with HWND_TOP";
        EXPECT_EQ(box->childAt(overlap), lower);
        EXPECT_EQ(image.pixelColor(upperOnly), kRed);
        dialog.EndDialog(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(DialogLook, MessageBoxesWriteInTheDialogsFace)
{
    QString family;
    int pixels = 0;
    QString buttonFamily;
    QTimer::singleShot(0, qApp, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_TRUE(label);
        family = QFontInfo(label->font()).family();
        pixels = QFontInfo(label->font()).pixelSize();
        buttonFamily = QFontInfo(box->button(QMessageBox::Ok)->font()).family();
        box->grab().save(QStringLiteral(KIT_GRAB_DIR "/qt-message-box.png"));
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(MessageBox(nullptr, "Please select a Scan Type", "Bandwidth", MB_OK | MB_ICONEXCLAMATION), IDOK);
    const QFont dialogs = FontFor(FontDescription(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
    EXPECT_EQ(family, QFontInfo(dialogs).family());
    EXPECT_EQ(family, "Liberation Sans");
    EXPECT_EQ(pixels, dialogs.pixelSize());
    EXPECT_EQ(buttonFamily, family);
}

// Fonts as the programs ask for them: a positive height is the whole line's, a negative one
// the letters'; the heavy face has its heavy font; dialogs without a font of their own are
// laid out in the system font's 8 x 16 pixels a character.
TEST_F(DialogLook, FontsTakeTheHeightsAndFacesTheProgramsAskFor)
{
    auto font = [](int height, const char* face, int weight = FW_NORMAL) {
        LOGFONT description;
        description.lfHeight = height;
        description.lfWeight = weight;
        std::snprintf(description.lfFaceName, sizeof description.lfFaceName, "%s", face);
        return description;
    };
    const LOGFONT black = font(36, "Arial Black");
    EXPECT_EQ(QFontInfo(FontFor(black)).family(), "Roboto");
    EXPECT_GE(QFontInfo(FontFor(black)).weight(), static_cast<int>(QFont::Black));
    EXPECT_EQ(driver->TextExtent(black, "Zul").cy, 36) << "a positive height is the line's";
    EXPECT_LE(QFontMetrics(FontFor(black)).height(), 36) << "and the letters fit in it";
    const LOGFONT arial = font(14, "Arial");
    EXPECT_EQ(driver->TextExtent(arial, "Zul").cy, 14);
    EXPECT_EQ(FontFor(arial).pixelSize(), 12) << "the letters are smaller than the line";
    const LOGFONT letters = font(-14, "Arial");
    EXPECT_EQ(FontFor(letters).pixelSize(), 14) << "a negative height is the letters'";
    // The dialog face: letters a tenth narrower, lines as high as the face's own.
    const LOGFONT dialog = font(-11, "MS Sans Serif");
    EXPECT_EQ(FontFor(dialog).pixelSize(), 10);
    EXPECT_EQ(driver->TextExtent(dialog, "x").cy, 13);
    const RECT dialogUnit = DialogUnitsToPixels(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), 0, 0, 4, 8);
    EXPECT_EQ(dialogUnit.right - dialogUnit.left, 6);
    EXPECT_EQ(dialogUnit.bottom - dialogUnit.top, 13);
    const RECT unit = DialogUnitsToPixels(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), 0, 0, 4, 8);
    EXPECT_EQ(unit.right - unit.left, 8);
    EXPECT_EQ(unit.bottom - unit.top, 16);
}
