// vym on the Qt driver under a person's real mouse clicks and keys (offscreen): every page
// is reached by its tab, both reports of the Multiple Mode page are written and shown (by a
// recording launcher, no viewer starts), and the Single Mode page computes a verdict that
// the person reads in a message box; the Platform list shows its focus from the start, Space
// presses a focused button and Escape on either calculation page closes the sheet; Tab goes
// from a page's controls on to the sheet's Close button and its tab strip, which takes Left
// and Right; under a desktop's dark palette every text of the sheet, its dialogs and a
// message box stands out from what it lies on, and under the default palette each kind keeps
// its colours. Each page, the Display Settings dialog and the verdict are grabbed to PNG under
// the build folder.

#include "host/qt/tests/PaintedColours.h"
#include "host/qt/tests/QtPerson.h"
#include "host/qt/tests/QtTest.h"

#include "bandwidth/PSheetApp.h"
#include "bandwidth/VymResource.h"

#include "host/qt/TabStrip.h"
#include "host/win/Launcher.h"
#include "host/win/PropertySheet.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TemporaryFolder.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>


namespace {
constexpr const char* kSheet = "Vymcalc     Dunmere";

class VymOnQt : public QtDriverTest {
public:
    // For the helpers outside the fixture: the peer of a window, the page shown and its
    // pick by index, the driver's pass over the model.
    QWidget* Peer(HWND window) const { return PeerOf(window); }
    HWND ActivePage() const { return Page(); }
    void ShowPage(int index)
    {
        Sheet().SetActivePage(index);
        driver->Refresh();
    }
    void Refresh() { driver->Refresh(); }

protected:

    static CPropertySheet& Sheet()
    {
        auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(Windows().ModalWindow()));
        EXPECT_TRUE(sheet);
        return *sheet;
    }
    static HWND Page() { return Sheet().GetActivePage()->m_hWnd; }
    static HWND InPage(int id) { return ::GetDlgItem(Page(), id); }

    // The bar of the sheet's tab strip as a person sees it.
    QTabBar& TabBar()
    {
        auto* strip = dynamic_cast<TabStripWidget*>(PeerOf(Sheet().GetTabControl()->m_hWnd));
        EXPECT_TRUE(strip);
        return strip->Bar();
    }
    // A person's click on the tab with this caption.
    void ClickTab(const QString& caption)
    {
        QTabBar& bar = TabBar();
        for (int i = 0; i < bar.count(); ++i)
            if (bar.tabText(i) == caption) {
                QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(i).center());
                return;
            }
        FAIL() << "no tab " << caption.toStdString();
    }
    void Click(HWND window)
    {
        QWidget* peer = PeerOf(window);
        ASSERT_TRUE(peer && peer->isVisible());
        QTest::mouseClick(peer, Qt::LeftButton);
    }
    // Clicks into the edit, selects its text with the keys and types over it.
    void TypeInto(HWND edit, const char* text)
    {
        QWidget* peer = PeerOf(edit);
        ASSERT_TRUE(peer);
        QTest::mouseClick(peer, Qt::LeftButton);
        QTest::keyClick(peer, Qt::Key_End);
        QTest::keyClick(peer, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClicks(peer, text);
    }
    // Picks the item of the focused drop-down list with the keys: Home, then Down until the
    // list shows the text.
    void PickWithKeys(HWND combo, const QString& text)
    {
        auto* box = qobject_cast<QComboBox*>(PeerOf(combo));
        ASSERT_TRUE(box);
        ASSERT_EQ(::GetFocus(), combo);
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < box->count() && box->currentText() != text; ++i)
            QTest::keyClick(box, Qt::Key_Down);
        EXPECT_EQ(box->currentText(), text);
    }
    QString Shown(HWND window) const
    {
        auto* label = qobject_cast<QLabel*>(PeerOf(window));
        return label ? label->text() : QString();
    }
    // The colour of a pixel of the sheet's grab at a point of a window.
    static QColor PixelOf(const QImage& sheet, QWidget* sheetPeer, QWidget* peer, QPoint at)
    {
        return QColor(sheet.pixel(peer->mapTo(sheetPeer, at)));
    }

    // The reports are written into the current folder.
    testsupport::CurrentTemporaryFolder folder_{"kit_vym_qt"};
};

std::string TextOf(HWND window)
{
    const WindowState* state = Windows().Find(window);
    return state ? state->text : std::string();
}

// The page's picture: its static with SS_BITMAP.
HWND PictureIn(HWND page)
{
    for (HWND child = ::GetWindow(page, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if ((::GetWindowLong(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP)
            return child;
    return nullptr;
}

} // namespace

TEST_F(VymOnQt, APersonReachesEveryPageWritesBothReportsAndReadsASingleModeVerdict)
{
    CPSheetApp app;
    ScopedProgramLauncher launcher;
    QtPerson person;
    person
        .InModal(kSheet,
                 [&] {
                     ASSERT_EQ(TabBar().count(), 3);
                     EXPECT_EQ(TabBar().tabText(0), "Multiple Mode");
                     EXPECT_EQ(TabBar().tabText(1), "Single Mode");
                     EXPECT_EQ(TabBar().tabText(2), "About");
                     EXPECT_EQ(TabBar().currentIndex(), 0);
                     EXPECT_FALSE(PeerOf(::GetDlgItem(Sheet(), IDOK))->isVisible());
                     const QImage multi = Grab(Sheet(), "vym-multiple-mode");
                     // The page's picture is bitmap 137 (its blue), not the text "#137".
                     HWND picture = PictureIn(Page());
                     ASSERT_TRUE(picture);
                     EXPECT_EQ(PixelOf(multi, PeerOf(Sheet()), PeerOf(picture), QPoint(5, 5)), QColor(0x10, 0x50, 0x90));
                     Click(InPage(IDC_CUSTOM_MODES));
                 })
        .InModal("Custom Modes",
                 [&] {
                     HWND dialog = Windows().ModalWindow();
                     EXPECT_FALSE(PeerOf(::GetDlgItem(app.m_pMainWnd->m_hWnd, IDCANCEL))->isEnabled());
                     EXPECT_TRUE(PeerOf(::GetDlgItem(dialog, IDC_CUSTOM_ADD))->isEnabled());
                     const struct {
                         int id;
                         const char* text;
                     } fields[] = {{IDC_CUSTOM_HACTIVE, "1366"}, {IDC_CUSTOM_VACTIVE, "768"}, {IDC_CUSTOM_HTOTAL, "1792"},
                                   {IDC_CUSTOM_VTOTAL, "798"},   {IDC_CUSTOM_RR, "60"},       {IDC_CUSTOM_DOTCLOCK, "85"}};
                     for (const auto& field : fields)
                         TypeInto(::GetDlgItem(dialog, field.id), field.text);
                     Click(::GetDlgItem(dialog, IDC_CUSTOM_ADD)); // no scan type yet
                 })
        .AtBox([](QMessageBox& box) {
            EXPECT_EQ(box.text(), "Please select a Scan Type");
            QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
        })
        .InModal("Custom Modes",
                 [&] {
                     HWND dialog = Windows().ModalWindow();
                     // The box put the focus on the scan type.
                     PickWithKeys(::GetDlgItem(dialog, IDC_CUSTOM_SCAN), "p");
                     Click(::GetDlgItem(dialog, IDC_CUSTOM_ADD));
                     auto* lines = qobject_cast<QListWidget*>(PeerOf(::GetDlgItem(dialog, IDC_CUSTOM_LIST)));
                     ASSERT_TRUE(lines);
                     ASSERT_EQ(lines->count(), 1);
                     EXPECT_EQ(lines->item(0)->text(), "1366x768x1792x798@60:85:p");
                     Grab(dialog, "vym-custom-modes");
                     Click(::GetDlgItem(dialog, IDOK));
                 })
        .InModal(kSheet,
                 [&] {
                     Click(InPage(IDC_CALCULATE_TEXT));
                     Click(InPage(IDC_CALCULATE_EXCEL));
                     ClickTab("Single Mode");
                     EXPECT_EQ(Sheet().GetActiveIndex(), 1);
                     EXPECT_EQ(TabBar().currentIndex(), 1);
                     Grab(Sheet(), "vym-single-mode");
                     Click(InPage(IDOK)); // Calculate, before the Display Settings were given
                 })
        .AtBox([](QMessageBox& box) {
            EXPECT_EQ(box.text(), "Display Settings must be set before calculations may be made. Please click the "
                                  "Display Settings button.");
            QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
        })
        .InModal(kSheet, [&] { Click(InPage(IDC_DISPLAY_SETTINGS)); })
        .InModal("Display Settings",
                 [&] {
                     HWND dialog = Windows().ModalWindow();
                     // The sheet is disabled under the dialog, the dialog is not.
                     EXPECT_FALSE(PeerOf(::GetDlgItem(app.m_pMainWnd->m_hWnd, IDCANCEL))->isEnabled());
                     EXPECT_TRUE(PeerOf(::GetDlgItem(dialog, IDOK))->isEnabled());
                     EXPECT_FALSE(PeerOf(::GetDlgItem(dialog, IDC_HACTIVE2))->isEnabled());
                     const struct {
                         int id;
                         const char* text;
                     } fields[] = {{IDC_HACTIVE1, "1024"}, {IDC_VACTIVE1, "768"}, {IDC_HTOTAL1, "1344"},
                                   {IDC_VTOTAL1, "806"},   {IDC_DOTCLOCK1, "65"},  {IDC_REFRESH1, "60"}};
                     for (const auto& field : fields)
                         TypeInto(::GetDlgItem(dialog, field.id), field.text);
                     EXPECT_EQ(TextOf(::GetDlgItem(dialog, IDC_HTOTAL1)), "1344");
                     Grab(dialog, "vym-display-settings");
                     Click(::GetDlgItem(dialog, IDOK));
                 })
        .InModal(kSheet, [&] { Click(InPage(IDOK)); })
        .AtBox([&](QMessageBox& box) {
            const QString verdict = QStringLiteral(
                "Supported(3)\nDetails: Bandwidth sufficient for display and HWMC or HWVLD based video only");
            EXPECT_EQ(box.windowTitle(), "Success");
            EXPECT_EQ(box.text(), verdict);
            // The verdict is on the screen: a visible label of the box shows it.
            bool shown = false;
            for (QLabel* label : box.findChildren<QLabel*>())
                shown = shown || (label->isVisible() && label->text() == verdict);
            EXPECT_TRUE(shown);
            box.grab().toImage().save(QString::fromStdString(std::string(KIT_GRAB_DIR) + "/vym-verdict.png"));
            QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
        })
        .InModal(kSheet, [&] {
            ClickTab("About");
            EXPECT_EQ(Sheet().GetActiveIndex(), 2);
            EXPECT_EQ(Shown(InPage(IDC_DATA_VERSION)), "6.0.4.1");
            EXPECT_EQ(Shown(InPage(IDC_PRODUCT_NAME)), "Vym Bandwidth Calculator");
            Grab(Sheet(), "vym-about");
            Click(::GetDlgItem(Sheet(), IDCANCEL)); // "Close"
        });
    person.Start();
    EXPECT_EQ(AfxWinMain(), 0);
    EXPECT_TRUE(person.Done());

    // Both reports were written and handed to the desktop's opener, the text report first.
    ASSERT_EQ(launcher.Calls().size(), 2u);
    const std::vector<std::string>& text = launcher.Calls()[0];
    const std::vector<std::string>& sheet = launcher.Calls()[1];
    ASSERT_EQ(text.size(), 2u);
    ASSERT_EQ(sheet.size(), 2u);
    EXPECT_EQ(text[0], DocumentOpener);
    EXPECT_EQ(text[1], "./RB & HDMI(+RB).txt");
    const std::string written = testsupport::ReadFile(folder_.Path() / text[1]);
    EXPECT_EQ(written.substr(0, 12), "QUARN SECRET");
    EXPECT_NE(written.find("1366"), std::string::npos) << "the custom mode is in the report";
    EXPECT_EQ(std::filesystem::path(sheet[1]).extension(), ".xlsx");
    EXPECT_EQ(testsupport::ReadFile(folder_.Path() / sheet[1]).substr(0, 2), "PK");
}

TEST_F(VymOnQt, TheFocusShowsFromTheStartSpacePressesAButtonAndEscapeClosesTheSheet)
{
    // Escape on either calculation page closes the sheet as its "Close" button does: the
    // Multiple Mode page's own button of id 2 ("Calculate (Text)") writes no report.
    for (const char* page : {"Multiple Mode", "Single Mode"}) {
        SCOPED_TRACE(page);
        CPSheetApp app;
        ScopedProgramLauncher launcher;
        QtPerson person;
        person
            .When("the sheet, active",
                  [&] { return QtPerson::ModalCaption() == kSheet && QApplication::activeWindow() == PeerOf(Sheet()); },
                  [&] {
                      // The Platform list has the model's focus, and the desktop's, with its frame.
                      HWND platform = InPage(IDC_PLATFORM);
                      ASSERT_EQ(::GetFocus(), platform);
                      EXPECT_EQ(QApplication::focusWidget(), PeerOf(platform));
                      EXPECT_TRUE(PeerOf(Sheet())->testAttribute(Qt::WA_KeyboardFocusChange)) << "focus frames are drawn";
                      Grab(Sheet(), "vym-first-focus");
                      // Space on the focused "Custom Modes" button opens its dialog.
                      ::SetFocus(InPage(IDC_CUSTOM_MODES));
                      driver->FollowFocus();
                      QTest::keyClick(PeerOf(::GetFocus()), Qt::Key_Space);
                  })
            .InModal("Custom Modes", [&] { QTest::keyClick(PeerOf(::GetFocus()), Qt::Key_Escape); })
            .InModal(kSheet, [&] {
                ClickTab(page);
                ::SetFocus(InPage(IDC_PLATFORM));
                driver->FollowFocus();
                QTest::keyClick(PeerOf(::GetFocus()), Qt::Key_Escape);
            });
        person.Start();
        EXPECT_EQ(AfxWinMain(), 0);
        EXPECT_TRUE(person.Done());
        EXPECT_TRUE(launcher.Calls().empty()) << "no report was shown";
        EXPECT_TRUE(std::filesystem::is_empty(folder_.Path())) << "no report was written";
    }
}

TEST_F(VymOnQt, TabGoesOnToTheSheetsCloseButtonAndTabStripWhichTakesTheArrows)
{
    CPSheetApp app;
    QtPerson person;
    person.When("the sheet, active",
                [&] { return QtPerson::ModalCaption() == kSheet && QApplication::activeWindow() == PeerOf(Sheet()); },
                [&] {
                    HWND close = ::GetDlgItem(Sheet(), IDCANCEL);
                    HWND tabs = Sheet().GetTabControl()->m_hWnd;
                    ::SetFocus(InPage(IDC_CALCULATE_EXCEL));
                    driver->FollowFocus();
                    // The page's last control, then the sheet's Close button, then the strip.
                    QTest::keyClick(PeerOf(::GetFocus()), Qt::Key_Tab);
                    EXPECT_EQ(::GetFocus(), close);
                    EXPECT_EQ(QApplication::focusWidget(), PeerOf(close));
                    QTest::keyClick(PeerOf(::GetFocus()), Qt::Key_Tab);
                    EXPECT_EQ(::GetFocus(), tabs);
                    // The desktop's focus is on the strip's bar, which draws its focus frame.
                    EXPECT_EQ(QApplication::focusWidget(), &TabBar());
                    Grab(Sheet(), "vym-tab-strip-focused");
                    // Right shows the next page and the strip keeps the focus.
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
                    EXPECT_EQ(Sheet().GetActiveIndex(), 1);
                    EXPECT_EQ(TabBar().currentIndex(), 1);
                    EXPECT_EQ(::GetFocus(), tabs);
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
                    EXPECT_EQ(Sheet().GetActiveIndex(), 0);
                    // On into the page shown, and back with Shift+Tab.
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    EXPECT_EQ(::GetFocus(), InPage(IDC_PLATFORM));
                    QTest::keyClick(PeerOf(::GetFocus()), Qt::Key_Tab, Qt::ShiftModifier);
                    EXPECT_EQ(::GetFocus(), tabs);
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
                    EXPECT_EQ(::GetFocus(), close);
                    if (::GetFocus() == close)
                        QTest::keyClick(PeerOf(close), Qt::Key_Space);
                    else // the sheet still closes when a step above went astray
                        Sheet().SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                });
    person.Start();
    EXPECT_EQ(AfxWinMain(), 0);
    EXPECT_TRUE(person.Done());
}

namespace {
// Runs vym through its pages, both of its dialogs and a message box, collecting their texts;
// each is grabbed as <prefix>-*.png.
std::vector<PaintedText> TextsOfVym(VymOnQt& test, const std::string& prefix)
{
    std::vector<PaintedText> texts;
    const auto collect = [&](QWidget* window, const std::string& name) {
        ASSERT_TRUE(window);
        QCoreApplication::processEvents();
        window->grab().save(QString::fromStdString(std::string(KIT_GRAB_DIR) + "/" + prefix + "-" + name + ".png"));
        const std::vector<PaintedText> more = PaintedTexts(*window);
        EXPECT_FALSE(more.empty()) << name;
        texts.insert(texts.end(), more.begin(), more.end());
    };
    CPSheetApp app;
    QtPerson person;
    const auto sheet = [] { return CWnd::FromHandle(Windows().ModalWindow()); };
    const auto click = [&test](HWND window) { QTest::mouseClick(test.Peer(window), Qt::LeftButton); };
    person
        .InModal(kSheet,
                 [&] {
                     test.Refresh();
                     collect(test.Peer(Windows().ModalWindow()), "multiple-mode");
                     click(::GetDlgItem(test.ActivePage(), IDC_CUSTOM_MODES));
                 })
        .InModal("Custom Modes",
                 [&] {
                     collect(test.Peer(Windows().ModalWindow()), "custom-modes");
                     Windows().EndModalLoop(Windows().ModalWindow(), IDCANCEL);
                 })
        .InModal(kSheet,
                 [&] {
                     test.ShowPage(1);
                     collect(test.Peer(Windows().ModalWindow()), "single-mode");
                     click(::GetDlgItem(test.ActivePage(), IDC_DISPLAY_SETTINGS));
                 })
        .InModal("Display Settings",
                 [&] {
                     collect(test.Peer(Windows().ModalWindow()), "display-settings");
                     Windows().EndModalLoop(Windows().ModalWindow(), IDCANCEL);
                 })
        .InModal(kSheet, [&] { click(::GetDlgItem(test.ActivePage(), IDOK)); }) // Calculate without settings
        .AtBox([&](QMessageBox& box) {
            collect(&box, "box");
            box.button(QMessageBox::Ok)->click();
        })
        .InModal(kSheet, [&] {
            test.ShowPage(2);
            collect(test.Peer(Windows().ModalWindow()), "about");
            sheet()->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
    person.Start();
    EXPECT_EQ(AfxWinMain(), 0);
    EXPECT_TRUE(person.Done());
    return texts;
}
} // namespace

TEST_F(VymOnQt, UnderADarkDesktopEveryTextStandsOutFromWhatItLiesOn)
{
    ScopedDesktopPalette dark(DarkDesktopPalette());
    RestartDriver();
    const std::vector<PaintedText> texts = TextsOfVym(*this, "vym-dark");
    EXPECT_GT(texts.size(), 40u);
    EXPECT_EQ(Unreadable(texts), "");
}

TEST_F(VymOnQt, UnderTheDefaultPaletteEachKindKeepsItsColours)
{
    const std::vector<PaintedText> texts = TextsOfVym(*this, "vym-light");
    EXPECT_EQ(Unreadable(texts), "");
    // The model's face under the labels, group boxes, buttons, combo boxes and tabs, the edits'
    // white, a control disabled in the model's grey text; the message box in the desktop's
    // own colours.
    const std::vector<std::string> expected = {
        "QComboBox: #000000 on #f0f0f0",   "QComboBox: #6d6d6d on #f0f0f0",   "QGroupBox: #000000 on #f0f0f0",
        "QLabel: #000000 on #efefef",      "QLabel: #000000 on #f0f0f0",      "QLineEdit: #000000 on #ffffff",
        "QLineEdit: #6d6d6d on #ffffff",   "QPushButton: #000000 on #efefef", "QPushButton: #000000 on #f0f0f0",
        "QTabBar: #000000 on #f0f0f0",
    };
    EXPECT_EQ(ColourChoices(texts), expected);
}
