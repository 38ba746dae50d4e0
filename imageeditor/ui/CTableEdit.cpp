/*
 * Handles the keys and the focus loss of the grid's in-place cell editor. Enter and the posted
 * check message both ask the parent grid to Commit the text. A refused commit beeps and shows the
 * number hint, and after a focus loss a number editor comes back with the focus so the text can be
 * corrected. Escape clears and hides the editor and tells the grid that the edit ended.
 */
#include "imageeditor/ui/CTableEdit.h"

#include "host/win/WindowApi.h"
#include "imageeditor/ui/CCellEditGrid.h"
#include "imageeditor/ui/ZulMessages.h"
#include "imageeditor/ui/CZulRowView.h"
#include "imageeditor/ui/RowWindowRules.h"

namespace {
// The id is not a compile-time constant, so WindowProc compares it before the switch.
const UINT kCheckDataMessage = GetCheckDataMessage();
} // namespace

CCellEditGrid* CTableEdit::Grid() const { return dynamic_cast<CCellEditGrid*>(GetParent()); }

// Beep and the number hint in the help pane of the grid's view.
void CTableEdit::Refused(CCellEditGrid& grid)
{
    ::Beep(1000, 100);
    if (CZulRowView* view = RowWindowRules::ViewOf(&grid))
        view->SetHelpText(kNumberHint);
}

void CTableEdit::EnterPressed()
{
    CCellEditGrid* grid = Grid();
    if (!grid)
        return;
    if (!grid->Commit()) {
        Refused(*grid);
        return;
    }
    // Sends WM_SETFOCUS to the grid, naming this editor as the window that lost the focus.
    grid->SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(m_hWnd));
}

void CTableEdit::EscapePressed()
{
    CCellEditGrid* grid = Grid();
    SetWindowText("");
    ShowWindow(SW_HIDE);
    if (grid && grid->m_hWnd) {
        grid->EditorClosed();
        grid->SetFocus();
    }
}

void CTableEdit::CheckData()
{
    CCellEditGrid* grid = Grid();
    if (!grid)
        return;
    const bool taken = grid->Commit();
    // The handle is checked after Commit, as the window may no longer exist by then.
    if (!m_hWnd)
        return;
    // A text editor hides whatever Commit answered; only a refused number keeps the editor open.
    if (mode_ == Text || taken) {
        ShowWindow(SW_HIDE);
        return;
    }
    Refused(*grid);
    SetFocus();
    ShowWindow(SW_SHOW);
}

LRESULT CTableEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kCheckDataMessage) {
        if (m_hWnd && ::IsWindow(m_hWnd))
            CheckData();
        return 0;
    }
    switch (message) {
    case WM_CHAR:
        // Enter ends the edit (on its key press); it types no line break.
        if (wParam == VK_RETURN)
            return 0;
        break;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            EscapePressed();
            return 0;
        }
        if (wParam == VK_RETURN) {
            EnterPressed();
            return 0;
        }
        break;
    case WM_KILLFOCUS: {
        LRESULT answer = CEdit::WindowProc(message, wParam, lParam);
        // Posted rather than sent, so the check runs only after the focus change is over.
        if (m_hWnd)
            PostMessage(kCheckDataMessage);
        return answer;
    }
    default: break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}
