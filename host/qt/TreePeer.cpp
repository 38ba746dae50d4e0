#include "host/qt/TreePeer.h"

#include "host/qt/PeerInput.h"
#include "host/qt/Picture.h"
#include "host/qt/Text.h"
#include "host/win/ImageList.h"
#include "host/win/TreeCtrl.h"
#include "host/win/UserInput.h"
#include "host/win/WinMessages.h"
#include "host/win/WindowApi.h"

#include <QIcon>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {
HTREEITEM Next(HWND tree, UINT relation, HTREEITEM from = nullptr)
{
    return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(from)));
}

// The item's fields, with its whole text in `text` (WholeText).
TVITEM ItemWithText(HWND tree, HTREEITEM handle, std::string& text)
{
    TVITEM item;
    WholeText(text, [&](char* room, int size) {
        item = TVITEM{};
        item.mask = TVIF_TEXT | TVIF_STATE | TVIF_IMAGE | TVIF_HANDLE;
        item.hItem = handle;
        item.pszText = room;
        item.cchTextMax = size;
        SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
    });
    return item;
}

quintptr ItemOf(const QTreeWidgetItem& node) { return node.data(0, Qt::UserRole).value<quintptr>(); }

void FillTree(QTreeWidget& view, HWND tree)
{
    view.clear();
    // Walks the model's items depth first, each with the Qt item of its parent.
    struct Step {
        HTREEITEM item;
        QTreeWidgetItem* parent;
    };
    std::vector<Step> pending;
    auto children = [&](HTREEITEM first, QTreeWidgetItem* parent) {
        std::vector<Step> row;
        for (HTREEITEM at = first; at; at = Next(tree, TVGN_NEXT, at))
            row.push_back({at, parent});
        pending.insert(pending.end(), row.rbegin(), row.rend());
    };
    children(Next(tree, TVGN_ROOT), nullptr);
    // The pictures beside the items come from the tree's image list, each converted once.
    const auto images = reinterpret_cast<HIMAGELIST>(SendMessage(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
    std::vector<QIcon> icons;
    if (images) {
        view.setIconSize(QSize(images->cx, images->cy));
        for (HICON icon : images->icons)
            icons.emplace_back(PixmapOfIcon(icon));
    }
    std::string text;
    while (!pending.empty()) {
        const Step step = pending.back();
        pending.pop_back();
        const TVITEM item = ItemWithText(tree, step.item, text);
        auto* node = step.parent ? new QTreeWidgetItem(step.parent) : new QTreeWidgetItem(&view);
        node->setText(0, FromAnsi(std::string_view(text.c_str())));
        if (item.iImage >= 0 && static_cast<std::size_t>(item.iImage) < icons.size())
            node->setIcon(0, icons[static_cast<std::size_t>(item.iImage)]);
        node->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(step.item)));
        if (item.state & TVIS_BOLD) {
            QFont bold = view.font();
            bold.setBold(true);
            node->setFont(0, bold);
        }
        children(Next(tree, TVGN_CHILD, step.item), node);
    }
}

bool ExpandedInModel(HWND tree, quintptr item)
{
    TVITEM fields;
    fields.mask = TVIF_STATE | TVIF_HANDLE;
    fields.hItem = reinterpret_cast<HTREEITEM>(item);
    return SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&fields)) && (fields.state & TVIS_EXPANDED);
}

// Where the model's tree shows the item: at its expand button or on its text, in the
// model's own rows (the item must be shown there).
std::optional<POINT> ModelPointOf(HWND tree, quintptr item, bool onButton)
{
    RECT row = TreeItemRectQuestion(reinterpret_cast<HTREEITEM>(item));
    if (!SendMessage(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&row)))
        return std::nullopt;
    const LONG x = onButton ? row.left - CTreeCtrl::Indent / 2 : row.left + 2;
    return POINT{x, row.top + CTreeCtrl::RowHeight / 2};
}
} // namespace

TreePeer::TreePeer(HWND window, QWidget* parent) : WidgetPeer(window, new QTreeWidget(parent))
{
    Shown().setHeaderHidden(true);
    Shown().setUniformRowHeights(true);
    Shown().viewport()->setMouseTracking(true);
    // Items open and close only as the model's do (FollowState): never by Qt's own handling,
    // nor to bring the current item into view.
    Shown().setItemsExpandable(false);
    Shown().setExpandsOnDoubleClick(false);
}

bool TreePeer::Press(QObject* watched, const QPointF& position, UINT modifiers, bool twice)
{
    QTreeWidget& view = Shown();
    const QPoint at = PointInViewport(view, watched, position);
    QTreeWidgetItem* node = view.itemAt(at);
    if (!node)
        return Peer::Press(watched, position, modifiers, twice);
    if (!IsWindowEnabled(Window()))
        return true;
    // The expand button lies in the indentation just before the item's own place.
    const QRect place = view.visualItemRect(node);
    const bool onButton = node->childCount() > 0 && at.x() < place.left() && at.x() >= place.left() - view.indentation();
    if (onButton) {
        // Each press on the button is the model's click on its own (a double click opens and
        // closes the item again, as two clicks do).
        if (const std::optional<POINT> button = ModelPointOf(Window(), ItemOf(*node), true))
            UserClickAt(Window(), *button, modifiers);
        return true;
    }
    if (twice) {
        // The second press of a double click on the item: the model's double click there,
        // which opens or closes it.
        if (const std::optional<POINT> text = ModelPointOf(Window(), ItemOf(*node), false))
            UserClickAt(Window(), *text, modifiers, true);
        return true;
    }
    SetFocus(Window());
    // The tree's own pick by the user: selects the item as a click does.
    SendMessage(Window(), WM_HOST_USERPICK, 0, static_cast<LPARAM>(ItemOf(*node)));
    return true;
}

void TreePeer::FollowState()
{
    QTreeWidget& tree = Shown();
    const QSignalBlocker quiet(tree);
    // Each item open or closed as the model holds it.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        const bool expanded = (*it)->childCount() > 0 && ExpandedInModel(Window(), ItemOf(**it));
        if ((*it)->isExpanded() != expanded)
            (*it)->setExpanded(expanded);
    }
    const auto caret = reinterpret_cast<quintptr>(Next(Window(), TVGN_CARET));
    QTreeWidgetItem* current = tree.currentItem();
    if (current && ItemOf(*current) == caret)
        return;
    if (!caret) {
        tree.setCurrentItem(nullptr);
        return;
    }
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        if (ItemOf(**it) == caret) {
            tree.setCurrentItem(*it);
            break;
        }
}

void TreePeer::FillItems()
{
    const QSignalBlocker quiet(Shown());
    FillTree(Shown(), Window());
}
