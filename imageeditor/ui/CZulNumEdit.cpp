#include "imageeditor/ui/CZulNumEdit.h"

#include "host/win/WindowApi.h"
#include "imageeditor/ui/ZulMessages.h"
#include "imageeditor/ui/CZulRowView.h"
#include "imageeditor/ui/RowWindowRules.h"
#include "scriptvalues/NumberText.h"

namespace {
const UINT kCheckDataMessage = GetCheckDataMessage();
} // namespace

void CZulNumEdit::FocusLeft() { PostMessage(kCheckDataMessage); }

void CZulNumEdit::CheckData()
{
    const std::string text = EnteredText();
    // The shown text stands even where it is no literal that a user may type (a negative
    // DEC value, a one-bit EBIN "1b"): refusing it would keep the focus in an unchanged row.
    if (text == GetInitialText())
        return;
    if (!IsNumberLiteral(text)) {
        ::Beep(1000, 100);
        if (CZulRowView* view = RowWindowRules::ViewOf(this))
            view->SetHelpText(kNumberHint);
        SetFocus();
        return;
    }
    MarkRowChanged(*this);
}

LRESULT CZulNumEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kCheckDataMessage) {
        if (m_hWnd && ::IsWindow(m_hWnd))
            CheckData();
        return 0;
    }
    return CZulEdit::WindowProc(message, wParam, lParam);
}
