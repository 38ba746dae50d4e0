#include "imageeditor/ui/RowWindowRules.h"

#include "host/win/Dc.h"
#include "imageeditor/ui/FontSet.h"
#include "imageeditor/ui/CZulRowView.h"

namespace RowWindowRules {

CZulRowView* ViewOf(const CWnd* window)
{
    if (!window || !window->m_hWnd)
        return nullptr;
    return dynamic_cast<CZulRowView*>(window->GetParent());
}

void ShowHelp(const CWnd& window, const std::string& helpText)
{
    if (CZulRowView* view = RowWindowRules::ViewOf(&window))
        view->SetHelpText(helpText);
}

void FreezeOnCtrlClick(const CWnd& window, WPARAM keyFlags)
{
    if (!(keyFlags & MK_CONTROL))
        return;
    if (CZulRowView* view = RowWindowRules::ViewOf(&window))
        view->ToggleFreezeHelp();
}

LPARAM ParentSize(const CWnd& window)
{
    CWnd* parent = window.GetParent();
    if (!parent)
        return 0;
    RECT outer;
    parent->GetWindowRect(&outer);
    return MAKELPARAM(static_cast<WORD>(outer.right - outer.left), static_cast<WORD>(outer.bottom - outer.top));
}

void MoveToColumns(CWnd& window, int left, int right, BOOL repaint)
{
    RECT place;
    window.GetWindowRect(&place);
    if (CWnd* parent = window.GetParent())
        parent->ScreenToClient(&place);
    window.MoveWindow(left, place.top, right - left, place.bottom - place.top, repaint);
}

void StretchGrid(CWnd& grid, LPARAM viewSize)
{
    const int w = LOWORD(static_cast<std::uintptr_t>(viewSize));
    const int h = HIWORD(static_cast<std::uintptr_t>(viewSize));
    RECT place;
    grid.GetWindowRect(&place);
    if (CWnd* parent = grid.GetParent())
        parent->ScreenToClient(&place);
    grid.MoveWindow(place.left, place.top, w - 5 - place.left, h - 5 - place.top, FALSE);
}

std::string FitCaption(const CWnd& window, const std::string& caption, int available)
{
    CClientDC dc(const_cast<CWnd*>(&window));
    dc.SelectObject(Fonts().Normal());
    if (dc.GetTextExtent(caption).cx <= available)
        return caption;
    std::string candidate;
    for (std::size_t n = caption.size(); n > 0;) {
        --n;
        candidate = caption.substr(0, n) + "...";
        if (n == 0 || dc.GetTextExtent(candidate).cx <= available)
            break;
    }
    return candidate;
}

} // namespace RowWindowRules
