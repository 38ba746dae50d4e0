/*
 * Runs a Link row's button. It fills the right half of the row, fits its caption to that width,
 * and on a click asks the view to go to the target page. WindowProc first answers the shared text
 * and relayout questions, then follows the mouse for the help text. On creation it keeps the
 * window text as the caption and asks for an immediate layout.
 */
#include "imageeditor/ui/CZulButton.h"

#include "imageeditor/ui/RowWindowRules.h"
#include "imageeditor/ui/ZulMessages.h"
#include "imageeditor/ui/CZulRowView.h"

void CZulButton::Relayout(int w)
{
    // For example, a 400-pixel-wide row gives the button the columns 205 to 395.
    const int left = w / 2 + 5;
    const int right = w - 5;
    RowWindowRules::MoveToColumns(*this, left, right);
    SetWindowText(RowWindowRules::FitCaption(*this, caption_, right - left).c_str());
}

void CZulButton::Clicked()
{
    // Going to another page destroys this row's windows: take the view first.
    CWnd* view = GetParent();
    if (CZulRowView* forwarders = RowWindowRules::ViewOf(this))
        forwarders->GoToPage(target_);
    // The view pointer taken before the page change is checked again, as its window may be gone
    // after the change.
    if (view && view->m_hWnd)
        view->SetFocus();
}

BOOL CZulButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND && HIWORD(static_cast<DWORD>(wParam)) == BN_CLICKED) {
        Clicked();
        *result = 0;
        return TRUE;
    }
    return CButton::OnChildNotify(message, wParam, lParam, result);
}

LRESULT CZulButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (RowWindowRules::AnswerTextQuestions(message, wParam, lParam, caption_, helpText_))
        return 0;
    if (RowWindowRules::AnswerRelayout(message, wParam, lParam, [this](int width, int) { Relayout(width); }))
        return 0;
    RowWindowRules::FollowMouse(*this, message, wParam, helpText_);
    if (message == WM_CREATE) {
        LRESULT answer = CButton::WindowProc(message, wParam, lParam);
        // An empty window text leaves the earlier caption in place.
        if (std::string text = GetWindowText(); !text.empty())
            caption_ = text;
        SendMessage(WM_SIZE, kRelayoutRequest, RowWindowRules::ParentSize(*this));
        return answer;
    }
    return CButton::WindowProc(message, wParam, lParam);
}
