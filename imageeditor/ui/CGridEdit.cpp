/*
 * Commits the open cell editor's text into the edited cell, or returns false and leaves the editor
 * open when the text is rejected.
 */
#include "imageeditor/ui/CGridEdit.h"

bool CGridEdit::Commit()
{
    if (!IsEditorOpen())
        return true;
    const std::string typed = GetCellEditor().GetWindowText();
    // An editor still holding kHiddenText counts as rejected.
    const bool taken = typed != kHiddenText && Validate(typed);
    if (!taken)
        return false;
    if (typed != GetText())
        MarkPageModified();
    SetTextMatrix(GetEditedRow(), GetEditedCol(), typed);
    GetCellEditor().ShowWindow(SW_HIDE);
    EditorClosed();
    GetCellEditor().SetWindowText(kHiddenText);
    return true;
}
