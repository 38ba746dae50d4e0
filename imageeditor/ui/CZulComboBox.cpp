/*
 * Runs a Combo row's drop-down list. It sits in the right half of the row, opens to kDroppedHeight
 * pixels, and reports selection changes to its label and its view. lastSelection_ starts at -1, so
 * the first CBN_SELCHANGE only records the selection. A later change to another index marks both
 * the row and the page modified.
 */
#include "imageeditor/ui/CZulComboBox.h"

#include "imageeditor/ui/CZulStatic.h"
#include "imageeditor/ui/RowWindowRules.h"
#include "imageeditor/ui/ZulMessages.h"
#include "imageeditor/ui/CZulRowView.h"

void CZulComboBox::DropHeight()
{
    RECT place;
    GetWindowRect(&place);
    // Only the height changes: width and position stay as they are, and the height set before
    // opening is the height of the dropped list.
    SetWindowPos(nullptr, 0, 0, place.right - place.left, kDroppedHeight, SWP_NOMOVE | SWP_NOZORDER);
}

void CZulComboBox::SelectionChanged()
{
    const int selection = GetCurSel();
    if (lastSelection_ == -1) {
        lastSelection_ = selection;
        return;
    }
    // Picking the entry that is already selected marks nothing.
    if (selection == lastSelection_)
        return;
    if (CZulStatic* label = GetLabel())
        label->MarkRowModified(true);
    if (CZulRowView* view = RowWindowRules::ViewOf(this))
        view->MarkPageModified();
    lastSelection_ = selection;
}

BOOL CZulComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND) {
        switch (HIWORD(static_cast<DWORD>(wParam))) {
        case CBN_DROPDOWN: DropHeight(); *result = 0; return TRUE;
        case CBN_SELCHANGE: SelectionChanged(); *result = 0; return TRUE;
        default: break;
        }
    }
    return CComboBox::OnChildNotify(message, wParam, lParam, result);
}

LRESULT CZulComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // For example, a 300-pixel-wide row gives the box the columns 155 to 295.
    if (RowWindowRules::AnswerRelayout(message, wParam, lParam,
                                       [this](int width, int) { RowWindowRules::MoveToColumns(*this, width / 2 + 5, width - 5); }))
        return 0;
    RowWindowRules::FollowMouse(*this, message, wParam, helpText_);
    switch (message) {
    case WM_COMMAND:
        // The list fill ends with the box sending itself a selection change: a command from
        // itself goes to its own notification handling, as a reflected one does.
        if (reinterpret_cast<HWND>(lParam) == m_hWnd) {
            LRESULT result = 0;
            if (OnChildNotify(message, wParam, lParam, &result))
                return result;
        }
        break;
    // A mouse press also sets the dropped height, then goes on to the default handling.
    case WM_LBUTTONDOWN: DropHeight(); break;
    default: break;
    }
    return CComboBox::WindowProc(message, wParam, lParam);
}
