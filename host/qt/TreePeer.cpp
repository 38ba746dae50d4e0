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
    QTreeWidgetItem* selected = nullptr;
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
    const HTREEITEM caret = Next(tree, TVGN_CARET);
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
        node->setExpanded(true);
        if (step.item == caret)
            selected = node;
        children(Next(tree, TVGN_CHILD, step.item), node);
    }
    if (selected)
        view.setCurrentItem(selected);
}
} // namespace

TreePeer::TreePeer(HWND window, QWidget* parent) : WidgetPeer(window, new QTreeWidget(parent))
{
    Shown().setHeaderHidden(true);
    Shown().setUniformRowHeights(true);
    Shown().viewport()->setMouseTracking(true);
}

bool TreePeer::Press(QObject* watched, const QPointF& position, UINT modifiers, bool twice)
{
    QTreeWidgetItem* node = Shown().itemAt(PointInViewport(Shown(), watched, position));
    if (!node)
        return Peer::Press(watched, position, modifiers, twice);
    if (IsWindowEnabled(Window())) {
        SetFocus(Window());
        // The tree's own pick by the user: selects the item as a click does.
        SendMessage(Window(), WM_HOST_USERPICK, 0, static_cast<LPARAM>(ItemOf(*node)));
        if (twice)
            UserDoubleClick(Window(), modifiers);
    }
    return true;
}

void TreePeer::FollowState()
{
    QTreeWidget& tree = Shown();
    const auto caret = reinterpret_cast<quintptr>(Next(Window(), TVGN_CARET));
    QTreeWidgetItem* current = tree.currentItem();
    if (!current || ItemOf(*current) != caret) {
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            if (ItemOf(**it) == caret) {
                tree.setCurrentItem(*it);
                break;
            }
    }
}

void TreePeer::FillItems()
{
    const QSignalBlocker quiet(Shown());
    FillTree(Shown(), Window());
}
