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
        Grab(form.Handle(), "selection-dialog");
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
