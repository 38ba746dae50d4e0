/*
 * Holds the message handling that row windows share. It answers tooltip and help-string questions
 * by copying a text, runs a relayout on a WM_SIZE that carries the relayout marker, shows a row's
 * help on mouse moves and toggles the help freeze on a Ctrl-click. It also stretches grids toward
 * the parent's bottom right. Every request to the view goes through ViewOf, so a window without a
 * handle, or without a row-view parent, sends nothing. FitCaption shortens a caption with "..." to
 * a given pixel width.
 */
#include "imageeditor/ui/RowWindowRules.h"

#include "host/win/Dc.h"
#include "imageeditor/ui/FontSet.h"
#include "imageeditor/ui/CZulRowView.h"
#include "imageeditor/ui/ZulMessages.h"

#include <cstdint>

namespace RowWindowRules {

namespace {

// Both messages are fetched once, when the program starts.
const UINT kToolTipMessage = GetToolTipMessage();
const UINT kHelpStringMessage = GetHelpStringMessage();

void ShowHelp(const CWnd& window, const std::string& helpText)
{
    if (CZulRowView* view = ViewOf(&window))
        view->SetHelpText(helpText);
}

void FreezeOnCtrlClick(const CWnd& window, WPARAM keyFlags)
{
    // MK_CONTROL is taken from the key flags that the button message carries in wParam.
    if (!(keyFlags & MK_CONTROL))
        return;
    if (CZulRowView* view = ViewOf(&window))
        view->ToggleFreezeHelp();
}

void StretchGrid(CWnd& grid, int width, int height)
{
    RECT place;
    grid.GetWindowRect(&place);
    if (CWnd* parent = grid.GetParent())
        parent->ScreenToClient(&place);
    // The top-left corner stays, and the right and bottom edges end 5 pixels inside the given
    // size: at (10, 20) with 400 by 300 the grid becomes 385 by 275.
    grid.MoveWindow(place.left, place.top, width - 5 - place.left, height - 5 - place.top, FALSE);
}

} // namespace

CZulRowView* ViewOf(const CWnd* window)
{
    if (!window || !window->m_hWnd)
        return nullptr;
    // dynamic_cast gives null when the parent is not a row view.
    return dynamic_cast<CZulRowView*>(window->GetParent());
}

LPARAM ParentSize(const CWnd& window)
{
    CWnd* parent = window.GetParent();
    if (!parent)
        return 0;
    RECT outer;
    parent->GetWindowRect(&outer);
    // The width goes in the low word and the height in the high word, as AnswerRelayout reads them
    // back; each is cut to 16 bits.
    return MAKELPARAM(static_cast<WORD>(outer.right - outer.left), static_cast<WORD>(outer.bottom - outer.top));
}

void MoveToColumns(CWnd& window, int left, int right, BOOL repaint)
{
    RECT place;
    window.GetWindowRect(&place);
    if (CWnd* parent = window.GetParent())
        parent->ScreenToClient(&place);
    // Only the horizontal span changes; the top and the height stay as they were.
    window.MoveWindow(left, place.top, right - left, place.bottom - place.top, repaint);
}

bool AnswerTextQuestions(UINT message, WPARAM wParam, LPARAM lParam, const std::string& caption,
                         const std::string& helpText)
{
    if (message == kToolTipMessage)
        CopyTextAnswer(caption, wParam, lParam);
    else if (message == kHelpStringMessage)
        CopyTextAnswer(helpText, wParam, lParam);
    else
        return false;
    return true;
}

bool AnswerRelayout(UINT message, WPARAM wParam, LPARAM lParam,
                    const std::function<void(int width, int height)>& relayout)
{
    // A plain WM_SIZE without the marker is left to the caller.
    if (message != WM_SIZE || !IsRelayoutRequest(wParam))
        return false;
    relayout(LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)));
    return true;
}

void FollowMouse(const CWnd& window, UINT message, WPARAM wParam, const std::string& helpText)
{
    if (message == WM_MOUSEMOVE)
        ShowHelp(window, helpText);
    else if (message == WM_LBUTTONDOWN)
        FreezeOnCtrlClick(window, wParam);
}

bool AnswerGridMessage(CWnd& grid, UINT message, WPARAM wParam, LPARAM lParam, const std::string& helpText)
{
    if (AnswerRelayout(message, wParam, lParam, [&grid](int width, int height) { StretchGrid(grid, width, height); }))
        return true;
    FollowMouse(grid, message, wParam, helpText);
    // Mouse messages still return false, so the caller goes on to handle them.
    return false;
}

std::string FitCaption(const CWnd& window, const std::string& caption, int available)
{
    CClientDC dc(const_cast<CWnd*>(&window));
    // The caption is measured in the normal font, whatever font the window has.
    dc.SelectObject(Fonts().Normal());
    if (dc.GetTextExtent(caption).cx <= available)
        return caption;
    // An empty caption gets here only when available is negative; returning it keeps
    // caption.size() - 1 from wrapping.
    if (caption.empty())
        return caption;
    // The longest start of fewer than all the caption's characters that fits with "..."
    // behind it. A longer start is never narrower, so a binary search over the length finds
    // the one that dropping a character at a time from the end would stop at.
    auto fits = [&](std::size_t n) { return dc.GetTextExtent(caption.substr(0, n) + "...").cx <= available; };
    std::size_t fitting = 0;                 // 0: not even one character fits
    std::size_t low = 1;
    std::size_t high = caption.size() - 1;   // the longest start to try
    while (low <= high) {
        const std::size_t middle = low + (high - low) / 2;
        if (fits(middle)) {
            fitting = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    // For "Abcdef" where starts of up to 3 characters fit, the result is "Abc..."; when none fits,
    // it is just "...".
    return caption.substr(0, fitting) + "...";
}

} // namespace RowWindowRules
