// The page tree: the tree view beside the page view shows the pages, never their items.

#include "imageeditor/ui/CPage.h"

#include "host/win/TreeCtrl.h"

HTREEITEM CPage::InsertIntoTree(CTreeCtrl& tree, HTREEITEM parent)
{
    const HTREEITEM item = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, m_name.c_str(),
                                           0, 1, 0, 0, reinterpret_cast<LPARAM>(this), parent, TVI_LAST);
    for (const auto& page : m_subPages)
        page->InsertIntoTree(tree, item);
    return item;
}
