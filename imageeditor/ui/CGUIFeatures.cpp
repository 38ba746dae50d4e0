#include "imageeditor/ui/CGUIFeatures.h"

#include "imageeditor/ui/CExceptionStatic.h"
#include "imageeditor/ui/CZulRowView.h"

namespace {

constexpr DWORD ErrorLineStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | SS_NOTIFY | SS_LEFTNOWORDWRAP;
constexpr DWORD GridErrorLineStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;

} // namespace

CGUIFeatures::~CGUIFeatures() = default;

void CGUIFeatures::DestroyControl()
{
    if (m_control && m_control->GetSafeHwnd())
        m_control->DestroyWindow();
}

void CGUIFeatures::ReadValue(const FeatureContext&) {}

void CGUIFeatures::WriteValue(const FeatureContext&) {}

void CGUIFeatures::WriteSettings(const FeatureContext&, std::ostream&) {}

std::string CGUIFeatures::GetHelpText() const { return {}; }

std::string CGUIFeatures::GetSettingName() const { return {}; }

bool CGUIFeatures::IsModified(const FeatureContext*) { return false; }

void CGUIFeatures::ShowError(CZulRowView& parent, const char* source, const char* description,
                             const char* name)
{
    (void)source;
    // The place of the control that the error line replaces; an item whose control never got
    // a window has no place to take.
    RECT rect{0, 0, 0, 0};
    UINT id = 0;
    if (m_control && m_control->GetSafeHwnd()) {
        m_control->GetWindowRect(&rect);
        parent.ScreenToClient(&rect);
        id = UINT(m_control->GetDlgCtrlID());
    }
    if (!m_errorShown)
        m_ownHelpText = m_helpText;
    m_helpText = std::string("Error:") + (name ? name : "") + " " + (description ? description : "");
    parent.MarkPageError();
    // The control goes with its window; its object is kept, so that the item can leave the
    // error state with the control that its constructor made.
    if (!m_errorShown) {
        if (m_control && m_control->GetSafeHwnd())
            m_control->DestroyWindow();
        m_replacedControl = std::move(m_control);
    }
    m_control.reset();
    m_errorText = std::string("Error: ") + (description ? description : "");
    CreateErrorLine(parent, rect, id);
    m_errorShown = true;
}

void CGUIFeatures::LeaveErrorState()
{
    if (!m_errorShown)
        return;
    // The error line is deleted with its window, if the page still shows it.
    m_control = std::move(m_replacedControl);
    m_helpText = std::move(m_ownHelpText);
    m_ownHelpText.clear();
    m_errorText.clear();
    m_errorShown = false;
}

void CGUIFeatures::CreateErrorLine(CZulRowView& view, const RECT& rect, UINT id)
{
    auto line = std::make_unique<CExceptionStatic>(m_helpText);
    line->Create(m_errorText.c_str(), ErrorLineStyle, rect, &view, id);
    m_control = std::move(line);
}

bool CGUIFeatures::PlaceGrid(CZulRowView& view, RECT& place, UINT& id)
{
    view.NextRowRect(place);
    RECT client;
    view.GetClientRect(&client);
    place.bottom = client.bottom - 5;
    id = UINT(view.NextControlId());
    if (!m_errorShown)
        return true;
    auto line = std::make_unique<CExceptionStatic>(m_helpText);
    line->Create("Edit", m_errorText.c_str(), GridErrorLineStyle, place, &view, id);
    m_control = std::move(line);
    return false;
}
