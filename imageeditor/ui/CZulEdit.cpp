#include "imageeditor/ui/CZulEdit.h"

#include "imageeditor/ui/RowWindowRules.h"
#include "imageeditor/ui/ZulMessages.h"

namespace {
const UINT kHelpStringMessage = GetHelpStringMessage();
constexpr int kEnteredTextLimit = 255;
} // namespace

std::string CZulEdit::EnteredText() const
{
    char buffer[kEnteredTextLimit + 1] = {};
    GetWindowText(buffer, sizeof buffer);
    return buffer;
}

void CZulEdit::SetText(const std::string& text)
{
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
    switch (message) {
    case WM_CREATE: {
        LRESULT answer = CEdit::WindowProc(message, wParam, lParam);
        SendMessage(WM_SIZE, kRelayoutRequest, RowWindowRules::ParentSize(*this));
        return answer;
    }
    case WM_SIZE:
        if (IsRelayoutRequest(wParam)) {
            const int w = LOWORD(static_cast<std::uintptr_t>(lParam));
            RowWindowRules::MoveToColumns(*this, w / 2 + 5, w - 5);
            return 0;
        }
        break;
    case WM_KILLFOCUS: {
        LRESULT answer = CEdit::WindowProc(message, wParam, lParam);
        if (m_hWnd)
            FocusLeft();
        return answer;
    }
    case WM_MOUSEMOVE: RowWindowRules::ShowHelp(*this, helpText_); break;
    case WM_LBUTTONDOWN: RowWindowRules::FreezeOnCtrlClick(*this, wParam); break;
    default: break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}
