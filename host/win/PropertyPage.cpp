/*
 * Ties a page to its sheet. CreatePage records the sheet and builds the dialog as its child once.
 * GetSheet, and with it SetModified, reach the sheet only while the page's window exists.
 */
#include "host/win/PropertyPage.h"

#include "host/win/PropertySheet.h"

CPropertyPage::CPropertyPage(UINT templateId) : CDialog(templateId) {}

std::string CPropertyPage::GetCaption() const
{
    const DialogTemplate* dialog = Template();
    return dialog ? dialog->caption : std::string();
}

void CPropertyPage::SetModified(BOOL changed)
{
    if (CPropertySheet* sheet = GetSheet())
        sheet->PageModified(this, changed != FALSE);
}

CPropertySheet* CPropertyPage::GetSheet() const { return m_hWnd ? sheet_ : nullptr; }

BOOL CPropertyPage::CreatePage(CPropertySheet* sheet)
{
    // A page already made is left as it is, so showing it again keeps its controls' state.
    if (m_hWnd)
        return TRUE;
    sheet_ = sheet;
    m_pParentWnd = sheet;
    return Build(sheet, true) ? TRUE : FALSE;
}
