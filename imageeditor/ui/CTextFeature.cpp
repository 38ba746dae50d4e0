/*
 * Shows a text field in an edit and writes it back. ReadValue puts the field's text into the edit.
 * WriteValue and IsModified both rely on the edit's modify flag, so only text the user changed is
 * written. In the error state Edit() gives none, and each of these methods does nothing.
 */
#include "imageeditor/ui/CTextFeature.h"

#include <ostream>

#include "imageeditor/ui/CZulEdit.h"
#include "imageeditor/ui/CZulRowView.h"
#include "imageeditor/ui/FeatureField.h"

CTextFeature::CTextFeature(const std::string& symbol, const Phrase_String& label, const Phrase_String* help)
    : CLabeledFeature(symbol, label, help)
{
    m_control = std::make_unique<CZulEdit>(m_helpText);
}

CZulEdit* CTextFeature::Edit() const
{
    return m_errorShown ? nullptr : dynamic_cast<CZulEdit*>(m_control.get());
}

void CTextFeature::CreateEdit(CZulRowView& view, DWORD style)
{
    if (RecreateErrorLine(view, m_controlRect))
        return;
    Edit()->Create(style, m_controlRect, &view, UINT(view.NextControlId()));
}

void CTextFeature::ReadValue(const FeatureContext& context)
{
    CZulEdit* edit = Edit();
    if (!edit)
        return;
    // The edit shows the text up to the field's first zero byte, as a window text ends there.
    const std::string bytes = FeatureField(context, m_symbol).GetText();
    edit->SetText(std::string(bytes.c_str()));
}

void CTextFeature::WriteValue(const FeatureContext& context)
{
    CZulEdit* edit = Edit();
    // An edit that was never typed into leaves the field untouched, so bytes after the field's
    // first zero survive.
    if (!edit || !edit->GetSafeHwnd() || !edit->GetModify())
        return;
    FeatureField(context, m_symbol).SetText(edit->GetWindowText());
}

void CTextFeature::WriteSettings(const FeatureContext& context, std::ostream& out)
{
    out << FeatureField(context, m_symbol).StringLine();
}

// The context is unused; the answer comes from the edit's modify flag alone.
bool CTextFeature::IsModified(const FeatureContext*)
{
    CZulEdit* edit = Edit();
    return edit && edit->GetSafeHwnd() && edit->GetModify();
}
