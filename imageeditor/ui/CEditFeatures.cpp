/*
 * Lays out the number items' label and edit and reports the edit's modified flag; the constructor
 * makes the edit object and CreateControl gives it a window.
 */
#include "imageeditor/ui/CEditFeatures.h"

#include "imageeditor/ui/CZulNumEdit.h"
#include "imageeditor/ui/CZulRowView.h"

namespace {

constexpr DWORD NumberEditStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_AUTOVSCROLL;

} // namespace

CEditFeatures::CEditFeatures(const std::string& symbol, const Phrase_String& label, const Phrase_String* help)
    : CLabeledFeature(symbol, label, help)
{
    m_control = std::make_unique<CZulNumEdit>(m_helpText);
}

CZulNumEdit* CEditFeatures::Edit() const
{
    return m_errorShown ? nullptr : dynamic_cast<CZulNumEdit*>(m_control.get());
}

void CEditFeatures::CreateControl(CZulRowView& view)
{
    CreateLabel(view);
    const int right = RowsRight(view);
    // Spans from the row's middle to 5 pixels short of its right edge, as tall as the label.
    m_controlRect = RECT{right / 2, m_labelRect.top, right - 5, m_labelRect.bottom};
    if (RecreateErrorLine(view, m_controlRect))
        return;
    Edit()->Create(NumberEditStyle, m_controlRect, &view, UINT(view.NextControlId()));
}

bool CEditFeatures::IsModified(const FeatureContext*)
{
    CZulNumEdit* edit = Edit();
    // False before the edit has a window, after its window is gone, and in the error state.
    return edit && edit->GetSafeHwnd() && edit->GetModify();
}
