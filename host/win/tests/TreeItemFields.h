#pragma once
// A tree item's fields as the control's callers read and write them: through TVITEM.

#include "host/win/TreeCtrl.h"

// The item's fields that `mask` names (all zero for an item the tree does not hold).
inline TVITEM TreeItemFields(const CTreeCtrl& tree, HTREEITEM item, UINT mask)
{
    TVITEM fields;
    fields.mask = mask;
    fields.hItem = item;
    if (!tree.GetItem(fields))
        return TVITEM{};
    return fields;
}

// The item's states of `stateMask`.
inline UINT TreeItemState(const CTreeCtrl& tree, HTREEITEM item, UINT stateMask)
{
    return TreeItemFields(tree, item, TVIF_STATE).state & stateMask;
}

// The item's row while it is shown (TVM_GETITEMRECT); false for an item that is not shown.
inline bool TreeItemRow(const CTreeCtrl& tree, HTREEITEM item, RECT& row, BOOL textOnly)
{
    row = TreeItemRectQuestion(item);
    return tree.SendMessage(TVM_GETITEMRECT, static_cast<WPARAM>(textOnly), reinterpret_cast<LPARAM>(&row)) != 0;
}
