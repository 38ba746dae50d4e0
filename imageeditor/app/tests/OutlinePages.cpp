/*
 * Puts a recorded page into the tree control under its parent, then its sub-pages below it in
 * order. A page's view shows only its name as the title.
 */
#include "OutlinePages.h"

#include "imageeditor/ui/CZulRowView.h"

HTREEITEM OutlinePageDriver::InsertIntoTree(Phrase& page, CTreeCtrl& tree, HTREEITEM parent)
{
    auto& outline = static_cast<RecordedPage&>(page);
    // The item's param holds the page's address. Image 0 is used normally and image 1 when the
    // item is selected.
    HTREEITEM item = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                     outline.name.c_str(), 0, 1, 0, 0, reinterpret_cast<LPARAM>(&page),
                                     parent, TVI_LAST);
    for (auto& sub : outline.subPages)
        InsertIntoTree(*sub, tree, item);
    return item;
}

void OutlinePageDriver::CreateControls(Phrase& page, CZulRowView* view, ScriptLayout&, bool&)
{
    if (view)
        view->SetPageTitle(static_cast<RecordedPage&>(page).name);
}
