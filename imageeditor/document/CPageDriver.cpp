/*
 * Adapts the generic PageDriver calls to CPage. Each method casts the Phrase to CPage and forwards
 * the call, handing over whichever of the layout's BIOS, list and indirect tables that page call
 * takes. Only WriteSettings also passes the driver's status callback.
 */
#include "imageeditor/document/CPageDriver.h"

#include "imageeditor/ui/CPage.h"

// A reference dynamic_cast throws std::bad_cast for a phrase that is not a CPage, rather than
// yielding null.
CPage& CPageDriver::Page(Phrase& page)
{
    return dynamic_cast<CPage&>(page);
}

HTREEITEM CPageDriver::InsertIntoTree(Phrase& page, CTreeCtrl& tree, HTREEITEM parent)
{
    return Page(page).InsertIntoTree(tree, parent);
}

void CPageDriver::CreateControls(Phrase& page, CZulRowView* view, ScriptLayout& layout,
                                 bool& settingsFailed)
{
    // With no view there is nothing to build controls in, and settingsFailed keeps the value the
    // caller gave it.
    if (!view)
        return;
    Page(page).CreateControls(*view, layout.GetBiosTable(), layout.GetListTable(),
                              layout.GetIndirectTable(), &settingsFailed);
}

void CPageDriver::WriteValues(Phrase& page, ScriptLayout& layout)
{
    Page(page).WriteValues(layout.GetBiosTable(), layout.GetListTable(), layout.GetIndirectTable());
}

bool CPageDriver::IsModified(Phrase& page, ScriptLayout& layout)
{
    return Page(page).IsModified(layout.GetBiosTable(), layout.GetListTable(),
                                 layout.GetIndirectTable());
}

void CPageDriver::Close(Phrase& page, ScriptLayout& layout)
{
    Page(page).Close(layout.GetBiosTable(), layout.GetListTable(), layout.GetIndirectTable());
}

void CPageDriver::DestroyControls(Phrase& page)
{
    Page(page).DestroyControls();
}

void CPageDriver::LeaveErrorStates(Phrase& page)
{
    Page(page).LeaveErrorStates();
}

void CPageDriver::WriteSettings(Phrase& page, bool all, ScriptLayout& layout, std::ostream& out,
                                const std::vector<std::string>* chosen)
{
    // This is the only call that takes the BIOS and indirect tables without the list table.
    // status_ is passed on as it is, even when the driver was built without a callback.
    Page(page).WriteSettings(all, layout.GetBiosTable(), layout.GetIndirectTable(), out, chosen, status_);
}

void CPageDriver::AddToSelectionBox(Phrase& page, IMultiSelectionBox* box, std::vector<std::string>& offered)
{
    Page(page).AddToSelectionBox(box, offered);
}
