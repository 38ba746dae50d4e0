/*
 * Places a text item's edit to the right of its label.
 */
#include "imageeditor/ui/CEditTextFeature.h"

namespace {

constexpr DWORD TextEditStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_AUTOVSCROLL;

} // namespace

void CEditTextFeature::CreateControl(CZulRowView& view)
{
    CreateLabel(view);
    // With the label's right edge at 100, the edit spans 105 to 210.
    m_controlRect = RECT{m_labelRect.right + 5, m_labelRect.top, 2 * m_labelRect.right + 10, m_labelRect.bottom};
    CreateEdit(view, TextEditStyle);
}
