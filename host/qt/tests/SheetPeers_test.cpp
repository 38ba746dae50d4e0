// The peers a property sheet program needs: the tab strip (the model's tabs, its current tab,
// a person's click on a tab), picture statics (the program's bitmap and icon resources in
// pixels) and the desktop's clipboard behind the model's.

#include "QtTest.h"

#include "host/qt/TabStrip.h"
#include "host/win/Clipboard.h"
#include "host/win/Edit.h"
#include "host/win/Static.h"
#include "host/win/TabControl.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>

namespace {
using SheetPeers = QtDriverTest;

// A parent that records its tab strip's notifications.
class TabParent : public CWnd {
public:
    std::vector<UINT> codes;

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        codes.push_back(reinterpret_cast<const NMHDR*>(lParam)->code);
        *result = 0;
        return TRUE;
    }
};
} // namespace

TEST_F(SheetPeers, TheTabStripShowsTheModelsTabsAndAClickPicksOne)
{
    TabParent frame;
    ASSERT_TRUE(frame.Create(nullptr, "Tabs", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0));
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, RECT{5, 5, 295, 195}, &frame, 7));
    for (const char* caption : {"&First", "Second", "Third"})
        tabs.InsertItem(tabs.GetItemCount(), caption);
    tabs.SetCurSel(0);
    driver->Refresh();
    auto* strip = dynamic_cast<TabStripWidget*>(PeerOf(tabs.m_hWnd));
    ASSERT_TRUE(strip);
    QTabBar& bar = strip->Bar();
    ASSERT_EQ(bar.count(), 3);
    EXPECT_EQ(bar.tabText(0), "First");
    EXPECT_EQ(bar.tabText(2), "Third");
    EXPECT_EQ(bar.currentIndex(), 0);

    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(2).center());
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_EQ(frame.codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    EXPECT_EQ(bar.currentIndex(), 2);

    tabs.SetCurSel(1); // the program's own choice, silent
    driver->Refresh();
    EXPECT_EQ(bar.currentIndex(), 1);
    EXPECT_EQ(frame.codes.size(), 2u);
    const QImage image = Grab(frame.m_hWnd, "qt-tab-strip");
    EXPECT_FALSE(image.isNull());
}

// Tab texts of every length around the first buffer the strip reads with, up to a very long
// one, show whole.
TEST_F(SheetPeers, TheTabStripShowsTabTextsOfAnyLength)
{
    CWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "Tabs", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0));
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, RECT{5, 5, 295, 195}, &frame, 7));
    const std::size_t lengths[] = {0, 1, 255, 256, 257, 510, 511, 512, 513, 100000};
    std::vector<std::string> texts;
    for (std::size_t length : lengths) {
        texts.push_back(LetterRun(length));
        tabs.InsertItem(tabs.GetItemCount(), texts.back().c_str());
    }
    driver->Refresh();
    auto* strip = dynamic_cast<TabStripWidget*>(PeerOf(tabs.m_hWnd));
    ASSERT_TRUE(strip);
    ASSERT_EQ(strip->Bar().count(), static_cast<int>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(lengths[i]);
        EXPECT_EQ(strip->Bar().tabText(static_cast<int>(i)).toStdString(), texts[i]);
    }
}

TEST_F(SheetPeers, PictureStaticsShowTheProgramsBitmapAndIconNotTheirText)
{
    CWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "Pictures", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 100, 60}, nullptr, 0));
    CStatic bitmap;
    CStatic icon;
    ASSERT_TRUE(bitmap.Create("#5", WS_CHILD | WS_VISIBLE | SS_BITMAP, RECT{10, 10, 40, 40}, &frame));
    ASSERT_TRUE(icon.Create("#6", WS_CHILD | WS_VISIBLE | SS_ICON, RECT{50, 10, 80, 40}, &frame));
    const QImage image = Grab(frame.m_hWnd, "qt-pictures");
    ASSERT_FALSE(image.isNull());
    // The bitmap at its own size in the static's corner: top row red and blue, bottom blue.
    EXPECT_EQ(QColor(image.pixel(10, 10)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(image.pixel(11, 10)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(image.pixel(10, 11)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(image.pixel(50, 10)), QColor(0, 255, 0));
    const QColor face = QColor(image.pixel(30, 30));
    EXPECT_EQ(QColor(image.pixel(12, 10)), face) << "nothing beside the picture";
    // The resource name is no text a person sees.
    auto* peer = qobject_cast<QLabel*>(PeerOf(bitmap.m_hWnd));
    ASSERT_TRUE(peer);
    EXPECT_TRUE(peer->text().isEmpty());
}

TEST_F(SheetPeers, TheModelsClipboardIsTheDesktopsWhileTheDriverIsInstalled)
{
    CWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "Clip", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 100}, nullptr, 0));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, RECT{0, 0, 200, 100}, &frame, 3));
    edit.SetWindowText("Gr\xFC\xDF" "e \x80 5\r\nzwei");
    edit.SetFocus();
    edit.SetSel(0, -1);
    QWidget* peer = PeerOf(edit.m_hWnd);
    ASSERT_TRUE(peer);
    QTest::keyClick(peer, Qt::Key_C, Qt::ControlModifier);
    QClipboard* desktop = QGuiApplication::clipboard();
    EXPECT_EQ(desktop->text(), QString::fromUtf8("Gr\u00fc\u00dfe \u20ac 5\nzwei"));

    desktop->setText(QString::fromUtf8("caf\u00e9\nline"));
    EXPECT_EQ(GetClipboardText(), std::optional<std::string>("caf\xE9\r\nline"));
    edit.SetSel(0, -1);
    QTest::keyClick(peer, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.GetWindowText(), "caf\xE9\r\nline");

    // Without the driver the model keeps its own clipboard again.
    Windows().SetDriver(nullptr);
    driver = nullptr;
    SetClipboardText("own");
    EXPECT_EQ(GetClipboardText(), std::optional<std::string>("own"));
    EXPECT_EQ(desktop->text(), QString::fromUtf8("caf\u00e9\nline"));
}
