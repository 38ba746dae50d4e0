/*
 * Gives labelled items their shared parts: the label in the left half of the view's next row, the
 * error line again in the control's place, and the settings line, help and setting name taken from
 * the item's symbol and texts. CMultiTextFeature, for one, calls CreateLabel first and then places
 * its edit to the right of m_labelRect.
 */
#include "imageeditor/ui/CLabeledFeature.h"

#include <ostream>

#include "imageeditor/ui/CFeatureControl.h"
#include "imageeditor/ui/CZulRowView.h"
#include "imageeditor/ui/FeatureField.h"
#include "scriptvalues/Phrase_String.h"

namespace {

constexpr DWORD LabelStyle = WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_LEFTNOWORDWRAP;

} // namespace

CLabeledFeature::CLabeledFeature(const std::string& symbol, const Phrase_String& label,
                                 const Phrase_String* help)
    : m_label(std::string()), m_labelText(label.Text()), m_symbol(symbol)
{
    m_helpText = help ? help->Text() : std::string();
    m_label.SetHelpText(m_helpText);
}

void CLabeledFeature::CreateLabel(CZulRowView& view)
{
    RECT row;
    view.NextRowRect(row);
    // The label stops 5 pixels short of the row's middle: a row from 0 to 400 gives a label from 0
    // to 195.
    m_labelRect = RECT{row.left, row.top, row.right / 2 - 5, row.bottom};
    m_label.Create(m_labelText.c_str(), LabelStyle, m_labelRect, &view, UINT(view.NextControlId()));
    // Only a control of kind CFeatureControl is linked to the label; any other control, or none,
    // is left unlinked.
    if (auto* control = dynamic_cast<CFeatureControl*>(m_control.get()))
        control->SetLabel(&m_label);
}

int CLabeledFeature::RowsRight(CZulRowView& view)
{
    RECT extent;
    view.GetRowExtent(extent);
    return extent.right;
}

bool CLabeledFeature::RecreateErrorLine(CZulRowView& view, const RECT& controlRect)
{
    if (!m_errorShown)
        return false;
    // The error line takes the next control identifier, as the control would have.
    CreateErrorLine(view, controlRect, UINT(view.NextControlId()));
    return true;
}

void CLabeledFeature::DestroyControl()
{
    if (m_label.GetSafeHwnd())
        m_label.DestroyWindow();
    CGUIFeatures::DestroyControl();
}

void CLabeledFeature::WriteSettings(const FeatureContext& context, std::ostream& out)
{
    out << FeatureField(context, m_symbol).ValueLine();
}

std::string CLabeledFeature::GetHelpText() const { return m_helpText; }

std::string CLabeledFeature::GetSettingName() const { return m_symbol; }
