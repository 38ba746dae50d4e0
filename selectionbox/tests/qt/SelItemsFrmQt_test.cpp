// The selection dialog on the Qt driver: a person moves items between its lists with real
// mouse clicks on the peers and confirms; the dialog returns the chosen rows.

#include "host/qt/tests/QtTest.h"

#include "selectionbox/SelItemsFrm.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {
using SelectionDialogOnQt = QtDriverTest;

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

QStringList Rows(QWidget* peer)
{
    QStringList rows;
    auto* list = qobject_cast<QListWidget*>(peer);
    for (int i = 0; list && i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}
} // namespace

TEST_F(SelectionDialogOnQt, APersonMovesItemsBetweenTheListsAndTheDialogReturnsThem)
{
    TSelectItemsFrm form;
    // The texts a caller gives it, in the caller's order.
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
