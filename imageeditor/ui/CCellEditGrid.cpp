/*
 * Runs the editing grids' in-place cell editor. Create records the first cell's position and the
 * screen resolution. StartEdit moves the hidden editor over the current cell in pixels and turns
 * off resizing and scroll bars; EditorClosed turns them back on. Key, double-click and focus
 * events go through Commit, which each derived grid gives, before a new edit opens or the focus is
 * handled.
 */
#include "imageeditor/ui/CCellEditGrid.h"

#include "host/win/Dc.h"
#include "imageeditor/ui/CZulRowView.h"
#include "imageeditor/ui/RowWindowRules.h"

BOOL CCellEditGrid::Create(const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CMSFlexGrid::Create(windowName, style, rect, parent, id))
        return FALSE;
    SetRow(0);
    SetCol(0);
    // Cell positions are in twips; later ones are taken relative to this origin so that the editor
    // lands at the right place in the client area.
    originX_ = GetCellLeft();
    originY_ = GetCellTop();
    {
        CClientDC dc(this);
        dotsPerInchY_ = dc.GetDeviceCaps(LOGPIXELSY);
        dotsPerInchX_ = dc.GetDeviceCaps(LOGPIXELSX);
    }
    // Numbers line up right and texts left; the zero rectangle gets its real size each time an
    // edit opens.
    const DWORD align = editor_.GetMode() == CTableEdit::Number ? ES_RIGHT : ES_LEFT;
    return editor_.Create(WS_CHILD | ES_WANTRETURN | ES_AUTOHSCROLL | align, RECT{0, 0, 0, 0}, this, id);
}

void CCellEditGrid::StartEdit(short key)
{
    if (!editor_.m_hWnd)
        return;
    editor_.SetWindowText(GetText().c_str());
    // Only the key's low byte goes into WM_CHAR.
    const WPARAM typed = static_cast<unsigned char>(key);
    if (editor_.GetMode() == CTableEdit::Text) {
        // The text grid's keys arrive once the editor is shown.
        editor_.PostMessage(EM_SETSEL, 0, -1);
        if (key != VK_RETURN)
            editor_.PostMessage(WM_CHAR, typed);
    } else {
        editor_.SetSel(0, -1);
        if (key != VK_RETURN)
            editor_.SendMessage(WM_CHAR, typed);
    }
    // Converts twips to pixels: at 96 dots per inch, a cell 300 twips wide gives 300*96/1440 = 20
    // pixels.
    editor_.MoveWindow(Px(GetCellLeft() - originX_, dotsPerInchX_), Px(GetCellTop() - originY_, dotsPerInchY_),
                       Px(GetCellWidth(), dotsPerInchX_), Px(GetCellHeight(), dotsPerInchY_), FALSE);
    SetAllowUserResizing(0);
    SetScrollBars(0);
    editor_.ShowWindow(SW_SHOW);
    editor_.SetFocus();
    editor_.Invalidate();
    // Recorded last, so GetEditedRow and GetEditedCol still name the edited cell after the current
    // cell moves.
    editedRow_ = GetRow();
    editedCol_ = GetCol();
}

void CCellEditGrid::EditorClosed()
{
    // Brings back the resizing given at construction and the scroll bars that StartEdit set to 0.
    SetAllowUserResizing(resizing_);
    SetScrollBars(3);
}

void CCellEditGrid::OnKeyDown(short* key, short shift)
{
    (void)shift;
    const long r = GetRow();
    const long k = GetCol();
    RECT client;
    GetClientRect(&client);
    const long w = client.right;
    const long h = client.bottom;
    const int dpi = dotsPerInchY_;
    switch (*key) {
    case VK_LEFT:
        // The arrows stop at smallestRow_/smallestCol_ and at the last row or column; each move
        // may scroll one line so that the new cell stays in view.
        if (k > smallestCol_) {
            SetCol(k - 1);
            if (!GetColIsVisible(k - 2) || w >= Px(GetColPos(k - 1) - GetCellWidth(), dpi))
                ScrollLine(WM_HSCROLL, SB_LINELEFT);
        }
        break;
    case VK_RIGHT:
        if (k < GetCols() - 1) {
            SetCol(k + 1);
            if (!GetColIsVisible(k + 2) || Px(GetColPos(k + 1) + GetCellWidth(), dpi) >= w)
                ScrollLine(WM_HSCROLL, SB_LINERIGHT);
        }
        break;
    case VK_UP:
        if (r > smallestRow_) {
            SetRow(r - 1);
            if (!GetRowIsVisible(r - 2) || h >= Px(GetRowPos(r - 1) - GetCellHeight(), dpi))
                ScrollLine(WM_VSCROLL, SB_LINEUP);
        }
        break;
    case VK_DOWN:
        if (r < GetRows() - 1) {
            SetRow(r + 1);
            if (!GetRowIsVisible(r + 2) || Px(GetRowPos(r + 1) + GetCellHeight(), dpi) >= h)
                ScrollLine(WM_VSCROLL, SB_LINEDOWN);
        }
        break;
    // Delete empties the current cell's text directly, without opening the editor.
    case VK_DELETE: SetTextMatrix(r, k, ""); break;
    default: break;
    }
}

void CCellEditGrid::OnDblClick()
{
    // A pending edit is taken first, and no new edit opens if it cannot be; Enter keeps the cell's
    // text in the editor.
    if (Commit())
        StartEdit(VK_RETURN);
}

void CCellEditGrid::MarkPageModified() const
{
    if (CZulRowView* view = RowWindowRules::ViewOf(this))
        view->MarkPageModified();
}

LRESULT CCellEditGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFOCUS:
        // A pending edit that cannot be taken keeps the focus handling from running.
        if (!Commit())
            return 0;
        break;
    // Tells the dialog manager to pass every key on, so that arrows, Enter and Tab reach the grid.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
    default: break;
    }
    return CMSFlexGrid::WindowProc(message, wParam, lParam);
}
