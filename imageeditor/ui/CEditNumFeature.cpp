/*
 * Moves a field's value between the script data and the number edit.
 */
#include "imageeditor/ui/CEditNumFeature.h"

#include "imageeditor/ui/CZulNumEdit.h"
#include "imageeditor/ui/FeatureField.h"
#include "scriptvalues/NumberText.h"

void CEditNumFeature::ReadInStyle(const FeatureContext& context, int style)
{
    CZulNumEdit* edit = Edit();
    if (!edit)
        return;
    const FeatureField field(context, m_symbol);
    edit->SetText(field.GetNumberText(style));
    // Cleared so that a shown value counts as no edit for WriteValue and IsModified.
    edit->SetModify(FALSE);
}

void CEditNumFeature::WriteValue(const FeatureContext& context)
{
    CZulNumEdit* edit = Edit();
    if (!edit || !edit->GetSafeHwnd())
        return;
    std::int32_t value = 0;
    if (!ParseNumber(edit->GetWindowText(), value) || !edit->GetModify())
        return;
    // Stores the literal's bit pattern: -1 writes 0xFFFFFFFF.
    FeatureField(context, m_symbol).SetValue(std::uint32_t(value));
}
