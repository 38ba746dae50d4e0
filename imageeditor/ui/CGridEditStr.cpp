/*
 * Commits the open text editor into its cell; a false answer leaves the editor open.
 */
#include "imageeditor/ui/CGridEditStr.h"

bool CGridEditStr::Commit()
{
    if (!IsEditorOpen())
        return true;
    const std::string typed = GetCellEditor().GetWindowText();
    if (typed == kHiddenText)
        return false;
    // These run before Validate, so a changed text that Validate then rejects still colours the
    // cell blue and marks the page modified.
    if (typed != GetText()) {
        SetCellForeColor(kChangedColour);
        MarkPageModified();
    }
    if (!Validate(typed))
        return false;
    SetTextMatrix(GetEditedRow(), GetEditedCol(), typed);
    EditorClosed();
    GetCellEditor().ShowWindow(SW_HIDE);
    GetCellEditor().SetWindowText(kHiddenText);
    return true;
}
