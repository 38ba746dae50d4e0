#include "host/win/ControlBars.h"

namespace {
// The window's own styles; the bar styles are kept beside them.
constexpr DWORD WindowStyleMask = 0xFFFF0000 & ~CBRS_GRIPPER;
} // namespace

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    barStyle_ = style & ~WindowStyleMask;
    RECT rect{0, 0, 0, 20};
    if (parent) {
        RECT client;
        parent->GetClientRect(&client);
        rect = RECT{0, client.bottom - 20, client.right, client.bottom};
    }
    return CWnd::Create(nullptr, "", (style & WindowStyleMask) | WS_CHILD, rect, parent, id);
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    if (count < 0 || (count > 0 && !ids))
        return FALSE;
    panes_.clear();
    for (int i = 0; i < count; ++i)
        panes_.push_back(Pane{ids[i], {}});
    return TRUE;
}

UINT CStatusBar::GetItemID(int index) const
{
    return index >= 0 && index < GetCount() ? panes_[static_cast<std::size_t>(index)].id : 0;
}

BOOL CStatusBar::SetPaneText(int index, const char* text)
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    panes_[static_cast<std::size_t>(index)].text = text ? text : "";
    return TRUE;
}

std::string CStatusBar::GetPaneText(int index) const
{
    return index >= 0 && index < GetCount() ? panes_[static_cast<std::size_t>(index)].text : std::string();
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD controlStyle, DWORD style, UINT id)
{
    controlStyle_ = controlStyle;
    barStyle_ = style & ~WindowStyleMask;
    RECT rect{0, 0, 0, 26};
    if (parent) {
        RECT client;
        parent->GetClientRect(&client);
        rect.right = client.right;
    }
    return CWnd::Create(nullptr, "", (style & WindowStyleMask) | WS_CHILD, rect, parent, id);
}

BOOL CToolBar::LoadToolBar(UINT resourceId)
{
    if (!m_hWnd)
        return FALSE;
    resourceId_ = resourceId;
    return TRUE;
}
