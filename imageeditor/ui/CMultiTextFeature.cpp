#include "imageeditor/ui/CMultiTextFeature.h"

#include "imageeditor/ui/CZulRowView.h"

namespace {

constexpr DWORD MultiTextStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL;

} // namespace

void CMultiTextFeature::CreateControl(CZulRowView& view)
{
    CreateLabel(view);
    // The edit reaches down over a second row, so the next item starts below both.
    RECT second;
    view.NextRowRect(second);
    m_controlRect = RECT{m_labelRect.right + 5, m_labelRect.top, second.right, second.bottom};
    CreateEdit(view, MultiTextStyle);
}
