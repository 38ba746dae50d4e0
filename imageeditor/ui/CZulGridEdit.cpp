#include "imageeditor/ui/CZulGridEdit.h"

#include "imageeditor/ui/RowWindowRules.h"
#include "scriptvalues/NumberText.h"

// A number literal, or the edited cell's own text: a shown value that is no literal a user
// may type (a negative DEC value, an emptied cell) must not keep the editor open.
bool CZulGridEdit::Validate(const std::string& text)
{
    return IsNumberLiteral(text) || text == GetTextMatrix(GetEditedRow(), GetEditedCol());
}

void CZulGridEdit::SetFont(CFont* font, BOOL redraw)
{
    CGridEdit::SetFont(font, redraw);
    GetCellEditor().SetFont(font, redraw);
}

LRESULT CZulGridEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (RowWindowRules::AnswerGridMessage(*this, message, wParam, lParam, helpText_))
        return 0;
    return CGridEdit::WindowProc(message, wParam, lParam);
}
