// The settings that a page offers to the selection component.

#include "imageeditor/ui/CPage.h"

#include "host/com/ComError.h"
#include "selectionbox/IMultiSelectionBox.h"

void CPage::AddToSelectionBox(IMultiSelectionBox* box, std::vector<std::string>& offered)
{
    for (const auto& item : m_items) {
        const std::string setting = item->GetSettingName();
        if (setting.empty())
            continue;
        const HRESULT hr = box->AddItem(m_name.c_str(), setting.c_str(), 0);
        if (FAILED(hr))
            _com_issue_errorex(hr, box, IID_IMultiSelectionBox);
        offered.push_back(setting);
    }
    // A sub-page is offered under its own name: pages of one name share one main item.
    for (const auto& page : m_subPages)
        page->AddToSelectionBox(box, offered);
}
