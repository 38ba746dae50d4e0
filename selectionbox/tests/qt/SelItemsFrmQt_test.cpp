// The selection dialog on the Qt driver: a person moves items between its lists with real
// mouse clicks on the peers and confirms; the dialog returns the chosen rows. Under a
// desktop's dark palette every text of the dialog stands out from what it lies on, and under
// the default palette each kind keeps its colours; both are grabbed to PNG. By keys alone, a
// button that disables itself under the focus passes it on and the keys go on working.

#include "host/qt/tests/PaintedColours.h"
#include "host/qt/tests/QtTest.h"

#include "selectionbox/SelItemsFrm.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

void ClickRow(QWidget* peer, const QString& text)
{
    auto* list = qobject_cast<QListWidget*>(peer);
    ASSERT_TRUE(list);
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
}

// The pixels of the rectangle that are about as dark as text (the labels' text is black).
int DarkPixels(const QImage& image, const QRect& rect)
{
    int dark = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.valid(x, y) && qGray(image.pixel(x, y)) < 110)
                ++dark;
    return dark;
}

QRect RectOf(const TControl* control) { return QRect(control->Left(), control->Top(), control->Width(), control->Height()); }

// The dialog as a caller fills it: two pages of items.
void Fill(TSelectItemsFrm& form)
{
    form.SetCaption("Save Selected Settings");
    form.HeadingLabel->SetCaption("Select the settings to save");
    form.MainTitleLabel->SetCaption("Pages:");
    form.MinorTitleLabel->SetCaption("Items:");
    form.OKBtn->SetCaption("Save");
    form.SelTitleLabel->SetCaption("Selected Items:");
    for (const char* item : {"Mode", "Refresh", "Depth"})
        form.AddItem("Display", item, 0);
    for (const char* item : {"Width", "Height"})
        form.AddItem("Panel", item, 0);
}

QStringList Rows(QWidget* peer)
{
    QStringList rows;
    auto* list = qobject_cast<QListWidget*>(peer);
    for (int i = 0; list && i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

class SelectionDialogOnQt : public QtDriverTest {
protected:
    // The texts of the dialog with one item moved across and picked (so that buttons of both
    // states show), grabbed as <name>.png.
    std::vector<PaintedText> TextsOfTheDialog(const std::string& name)
    {
        TSelectItemsFrm form;
        Fill(form);
        std::vector<PaintedText> texts;
        WhenWaiting([&] {
            ClickRow(PeerOf(form.MinorList->Handle()), "Refresh");
            QTest::mouseClick(PeerOf(form.SelBtn->Handle()), Qt::LeftButton);
            driver->Refresh();
            ClickRow(PeerOf(form.SelList->Handle()), "Refresh");
            driver->Refresh();
            QWidget* window = PeerOf(form.Handle());
            window->grab().save(QString::fromStdString(std::string(KIT_GRAB_DIR) + "/" + name + ".png"));
            texts = PaintedTexts(*window);
            QTest::mouseClick(PeerOf(form.CancelBtn->Handle()), Qt::LeftButton);
        });
        form.ShowModal();
        return texts;
    }
};
} // namespace

TEST_F(SelectionDialogOnQt, APersonMovesItemsBetweenTheListsAndTheDialogReturnsThem)
{
    TSelectItemsFrm form;
    // The texts a caller gives it, in the caller's order.
    Fill(form);
    WhenWaiting([&] {
        QWidget* minor = PeerOf(form.MinorList->Handle());
        QWidget* selected = PeerOf(form.SelList->Handle());
        ASSERT_EQ(Rows(minor), (QStringList{"Mode", "Refresh", "Depth"}));
        ClickRow(minor, "Refresh");
        QTest::mouseClick(PeerOf(form.SelBtn->Handle()), Qt::LeftButton);
        driver->Refresh();
        EXPECT_EQ(Rows(minor), (QStringList{"Mode", "Depth"}));
        EXPECT_EQ(Rows(selected), (QStringList{"Refresh"}));
        QTest::mouseClick(PeerOf(form.SelAllBtn->Handle()), Qt::LeftButton);
        driver->Refresh();
        EXPECT_EQ(Rows(selected), (QStringList{"Refresh", "Mode", "Depth"}));
        ClickRow(selected, "Mode");
        QTest::mouseClick(PeerOf(form.DeSelBtn->Handle()), Qt::LeftButton);
        driver->Refresh();
        EXPECT_EQ(Rows(selected), (QStringList{"Refresh", "Depth"}));
        const QImage shown = Grab(form.Handle(), "selection-dialog");
        // The heading and the three titles are painted where the form puts them, the
        // blank space between them is not.
        for (TControl* label : {form.HeadingLabel, form.MainTitleLabel, form.MinorTitleLabel, form.SelTitleLabel})
            EXPECT_GT(DarkPixels(shown, RectOf(label)), 20) << label->Name();
        EXPECT_EQ(DarkPixels(shown, QRect(8, 34, 385, 12)), 0);
        QTest::mouseClick(PeerOf(form.OKBtn->Handle()), Qt::LeftButton);
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    ASSERT_EQ(form.SelectedRowCount(), 2);
    std::string text;
    std::string mainItem;
    form.GetSelectedRow(1, text, mainItem);
    EXPECT_EQ(text, "Depth");
    EXPECT_EQ(mainItem, "Display");
}

TEST_F(SelectionDialogOnQt, SpaceOnAButtonThatDisablesItselfPassesTheFocusOnAndTabAndSpaceGoOn)
{
    TSelectItemsFrm form;
    Fill(form);
    WhenWaiting([&] {
        // The dialog active on the desktop, as a person at the keyboard has it.
        PeerOf(form.Handle())->activateWindow();
        QCoreApplication::processEvents();
        ::SetFocus(form.SelAllBtn->Handle());
        driver->FollowFocus();
        ASSERT_EQ(QApplication::focusWidget(), PeerOf(form.SelAllBtn->Handle()));
        // ">>" moves every item across and disables itself (and ">" with it).
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        driver->Refresh();
        EXPECT_EQ(Rows(PeerOf(form.SelList->Handle())), (QStringList{"Mode", "Refresh", "Depth"}));
        EXPECT_FALSE(::IsWindowEnabled(form.SelAllBtn->Handle()));
        // The focus is on the next control that can take it, on the desktop as in the model.
        EXPECT_EQ(::GetFocus(), form.SelList->Handle());
        EXPECT_EQ(QApplication::focusWidget(), PeerOf(form.SelList->Handle()));
        // Tab and Space reach the next button: the dialog ends as its Save button ends it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        driver->Refresh();
        EXPECT_EQ(::GetFocus(), form.OKBtn->Handle());
        EXPECT_EQ(QApplication::focusWidget(), PeerOf(form.OKBtn->Handle()));
        if (QApplication::focusWidget())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(form.SelectedRowCount(), 3);
}

TEST_F(SelectionDialogOnQt, UnderADarkDesktopEveryTextStandsOutFromWhatItLiesOn)
{
    ScopedDesktopPalette dark(DarkDesktopPalette());
    RestartDriver();
    const std::vector<PaintedText> texts = TextsOfTheDialog("selection-dialog-dark");
    EXPECT_GT(texts.size(), 10u);
    EXPECT_EQ(Unreadable(texts), "");
}

TEST_F(SelectionDialogOnQt, UnderTheDefaultPaletteEachKindKeepsItsColours)
{
    const std::vector<PaintedText> texts = TextsOfTheDialog("selection-dialog-light");
    EXPECT_EQ(Unreadable(texts), "");
    // The model's face under the labels, the buttons and the combo box's face, the lists' white.
    const std::vector<std::string> expected = {
        "QComboBox: #000000 on #f0f0f0",
        "QLabel: #000000 on #f0f0f0",
        "QListWidget: #000000 on #ffffff",
        "QPushButton: #000000 on #f0f0f0",
    };
    EXPECT_EQ(ColourChoices(texts), expected);
}
