#include "imageeditor/ui/CZulNumEdit.h"

#include "host/win/WindowApi.h"
#include "imageeditor/ui/ZulMessages.h"
#include "imageeditor/ui/ZulViewForwarders.h"
#include "scriptvalues/NumberText.h"

namespace {
const UINT kCheckDataMessage = GetCheckDataMessage();
} // namespace

void CZulNumEdit::FocusLeft() { PostMessage(kCheckDataMessage); }

void CZulNumEdit::CheckData()
{
    const std::string text = EnteredText();
    if (!IsNumberLiteral(text)) {
        ::Beep(1000, 100);
        if (ZulViewForwarders* view = ViewForwardersOf(this))
            view->SetHelpText(kNumberHint);
        SetFocus();
        return;
    }
    if (text == GetInitialText())
        return;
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
