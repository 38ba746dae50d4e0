/*
 * Shows a value list as a drop-down list in the right half of a row and ties it to a script field.
 * ReadValue selects the list entry for the field's value and keeps that selection; WriteValue and
 * IsModified compare the current selection with it. These three do nothing in the error state,
 * where Combo gives none.
 */
#include "imageeditor/ui/CComboFeature.h"

#include "imageeditor/image/ListEntryTable.h"
#include "imageeditor/ui/CZulComboBox.h"
#include "imageeditor/ui/CZulRowView.h"
#include "imageeditor/ui/FeatureField.h"

namespace {

constexpr DWORD ComboStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;

} // namespace

CComboFeature::CComboFeature(const std::string& symbol, const Phrase_String& label, const std::string& listName,
                             const Phrase_String* help)
    : CLabeledFeature(symbol, label, help), m_comboSymbol(symbol), m_listName(listName)
{
    m_control = std::make_unique<CZulComboBox>(m_helpText);
}

CZulComboBox* CComboFeature::Combo() const
{
    return m_errorShown ? nullptr : dynamic_cast<CZulComboBox*>(m_control.get());
}

void CComboFeature::CreateControl(CZulRowView& view)
{
    CreateLabel(view);
    const int right = RowsRight(view);
    // The rectangle reaches down far enough for the list to drop.
    m_controlRect = RECT{right / 2, m_labelRect.top, right - 5, 4 * m_labelRect.bottom};
    // On a true result no combo box is created in this place.
    if (RecreateErrorLine(view, m_controlRect))
        return;
    Combo()->Create(ComboStyle, m_controlRect, &view, UINT(view.NextControlId()));
}

void CComboFeature::ReadValue(const FeatureContext& context)
{
    CZulComboBox* combo = Combo();
    if (!combo)
        return;
    const FeatureField field(context, m_comboSymbol);
    // Fills the combo from the named list and selects the entry for the field's value; that
    // selection becomes the baseline.
    context.listTable->GetEntry(m_listName, *combo, field.GetValue());
    m_selectionAtRead = combo->GetCurSel();
}

void CComboFeature::WriteValue(const FeatureContext& context)
{
    CZulComboBox* combo = Combo();
    if (!combo || !combo->GetSafeHwnd())
        return;
    const int selection = combo->GetCurSel();
    // No entry chosen: there is no value to write.
    if (selection < 0 || selection == m_selectionAtRead)
        return;
    // Each entry's item data holds its value.
    const auto value = std::uint32_t(combo->GetItemData(selection));
    FeatureField(context, m_comboSymbol).SetValue(value);
    // The written selection becomes the new baseline, so IsModified turns false and a second write
    // is skipped.
    m_selectionAtRead = selection;
}

bool CComboFeature::IsModified(const FeatureContext*)
{
    CZulComboBox* combo = Combo();
    if (!combo || !combo->GetSafeHwnd())
        return false;
    return combo->GetCurSel() != m_selectionAtRead;
}
