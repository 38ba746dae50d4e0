#include "imageeditor/ui/CZulGridEdit.h"

#include "imageeditor/ui/RowWindowRules.h"
#include "imageeditor/ui/ZulMessages.h"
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
    switch (message) {
    case WM_SIZE:
        if (IsRelayoutRequest(wParam)) {
            RowWindowRules::StretchGrid(*this, lParam);
            return 0;
        }
        break;
    case WM_LBUTTONDOWN: RowWindowRules::FreezeOnCtrlClick(*this, wParam); break;
    case WM_MOUSEMOVE: RowWindowRules::ShowHelp(*this, helpText_); break;
    default: break;
    }
    return CGridEdit::WindowProc(message, wParam, lParam);
}
