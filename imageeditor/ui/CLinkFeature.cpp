/*
 * Builds a link item whose button gets the item's help copy and target. Each showing places that
 * button on the right half of the view's next row.
 */
#include "imageeditor/ui/CLinkFeature.h"

#include "imageeditor/ui/CZulButton.h"
#include "imageeditor/ui/CZulRowView.h"
#include "scriptvalues/Phrase_String.h"

namespace {

constexpr DWORD LinkStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_LEFT;

} // namespace

CLinkFeature::CLinkFeature(const Phrase_String& caption, const std::string& target, const Phrase_String* help)
    : m_target(target), m_caption(caption.Text()), m_linkHelp(help ? help->Text() : std::string())
{
    m_helpText = m_linkHelp;
    m_control = std::make_unique<CZulButton>(m_linkHelp, m_target);
}

void CLinkFeature::CreateControl(CZulRowView& view)
{
    RECT row;
    view.NextRowRect(row);
    RECT extent;
    view.GetRowExtent(extent);
    auto* button = dynamic_cast<CZulButton*>(m_control.get());
    // Both NextRowRect and GetRowExtent have run before this check, so the row is used even when
    // no button is created.
    if (!button)
        return;
    // Rows reaching to 400 give a button from 200 to 395.
    const RECT place{extent.right / 2, row.top, extent.right - 5, row.bottom};
    button->Create(m_caption.c_str(), LinkStyle, place, &view, UINT(view.NextControlId()));
}
