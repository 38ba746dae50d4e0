#pragma once
// A person at a tree peer: the rows it shows, a press on an item's button, and a click on an
// item that first opens the closed items above it, as a person does to reach a sub-page. The
// driver brings the tree up to date after each press it passes to the model.

#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>

#include <vector>

// The texts of the rows the tree shows, top down, each after a '.' for each level below the top.
inline QStringList ShownTreeRows(QTreeWidget& view)
{
    QStringList rows;
    for (QTreeWidgetItemIterator it(&view); *it; ++it) {
        if (view.visualItemRect(*it).isEmpty())
            continue;
        int depth = 0;
        for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
            ++depth;
        rows << QString(depth, u'.') + (*it)->text(0);
    }
    return rows;
}

// A press on the item's button (in the indentation just before the item).
inline void ClickTreeButton(QTreeWidget& view, QTreeWidgetItem& item)
{
    const QRect place = view.visualItemRect(&item);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(place.left() - view.indentation() / 2, place.center().y()));
}

// Clicks the one item of this text, opening each closed item above it first; false when the
// tree has no such item or more than one.
inline bool ClickTreeItem(QTreeWidget& view, const QString& text)
{
    const QList<QTreeWidgetItem*> found = view.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.size() != 1)
        return false;
    std::vector<QTreeWidgetItem*> above;
    for (QTreeWidgetItem* up = found.front()->parent(); up; up = up->parent())
        above.insert(above.begin(), up);
    for (QTreeWidgetItem* closed : above)
        if (!closed->isExpanded())
            ClickTreeButton(view, *closed);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualItemRect(found.front()).center());
    return true;
}
