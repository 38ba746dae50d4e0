/*
 * Runs the edit of a text row. It answers the help-text request, keeps to the right half of the
 * row, and compares the text the user leaves in it with the text the item showed last. SetText and
 * FocusLeft both mark the row changed through MarkRowChanged; SetText then keeps the new text as
 * the text to compare against.
 */
#include "imageeditor/ui/CZulEdit.h"

#include "imageeditor/ui/RowWindowRules.h"
#include "imageeditor/ui/ZulMessages.h"

namespace {
const UINT kHelpStringMessage = GetHelpStringMessage();
constexpr int kEnteredTextLimit = 255;
} // namespace

std::string CZulEdit::EnteredText() const
{
    // GetWindowText copies at most 255 characters into this buffer, so a longer text is compared
    // only by its first 255 characters.
    char buffer[kEnteredTextLimit + 1] = {};
    GetWindowText(buffer, sizeof buffer);
    return buffer;
}

void CZulEdit::SetText(const std::string& text)
{
    // An empty remembered text counts as nothing shown yet, so a read that follows an empty value
    // marks nothing.
    if (!initialText_.empty() && initialText_ != text)
        MarkRowChanged(*this);
    SetWindowText(text.c_str());
    initialText_ = text;
}

void CZulEdit::FocusLeft()
{
    if (EnteredText() != initialText_)
        MarkRowChanged(*this);
}

LRESULT CZulEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kHelpStringMessage)
        return CopyTextAnswer(helpText_, wParam, lParam);
    if (RowWindowRules::AnswerRelayout(message, wParam, lParam,
                                       [this](int width, int) { RowWindowRules::MoveToColumns(*this, width / 2 + 5, width - 5); }))
        return 0;
    RowWindowRules::FollowMouse(*this, message, wParam, helpText_);
    switch (message) {
    case WM_CREATE: {
        LRESULT answer = CEdit::WindowProc(message, wParam, lParam);
        SendMessage(WM_SIZE, kRelayoutRequest, RowWindowRules::ParentSize(*this));
        return answer;
    }
    case WM_KILLFOCUS: {
        LRESULT answer = CEdit::WindowProc(message, wParam, lParam);
        // The window may be gone after default handling, so FocusLeft runs only while it still
        // exists.
        if (m_hWnd)
            FocusLeft();
        return answer;
    }
    default: break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}
