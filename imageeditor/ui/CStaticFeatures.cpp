/*
 * Builds a title row: the constructor picks the normal or bold static from the flag, and
 * CreateControl places that static in the view's next row with the stored text and the view's next
 * control id.
 */
#include "imageeditor/ui/CStaticFeatures.h"

#include "imageeditor/ui/CZulRowView.h"
#include "imageeditor/ui/CZulTitleStatic.h"

namespace {

constexpr DWORD TitleStyle = WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_LEFTNOWORDWRAP;

} // namespace

CStaticFeatures::CStaticFeatures(const std::string& text, int bold) : m_text(text)
{
    // Any nonzero flag selects the bold static, not only 1.
    m_control = std::make_unique<CZulTitleStatic>(bold != 0);
}

void CStaticFeatures::CreateControl(CZulRowView& view)
{
    RECT row;
    view.NextRowRect(row);
    auto* title = dynamic_cast<CZulTitleStatic*>(m_control.get());
    if (!title)
        return;
    title->Create(m_text.c_str(), TitleStyle, row, &view, UINT(view.NextControlId()));
}
