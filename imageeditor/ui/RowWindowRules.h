#pragma once
// The rules that every row window of a page shares: help text on mouse-over, the help
// freeze on Ctrl+click, placement on a relayout request and the shortening of captions.

#include "host/win/Wnd.h"

#include <string>

class CZulRowView;

namespace RowWindowRules {

// The page view that is the window's parent, or null: a row window whose parent is no page
// view asks nothing of anybody.
CZulRowView* ViewOf(const CWnd* window);

// Passes the help text to the parent view (WM_MOUSEMOVE).
void ShowHelp(const CWnd& window, const std::string& helpText);
// Asks the parent view to toggle the help freeze when the Ctrl key is down (WM_LBUTTONDOWN
// with MK_CONTROL in its key flags).
void FreezeOnCtrlClick(const CWnd& window, WPARAM keyFlags);
// The outer size of the parent window, as a relayout request's lParam (width in the low
// word, height in the high word); 0 without a parent.
LPARAM ParentSize(const CWnd& window);
// Moves the window to the columns left..right, keeping its top and height in the parent's
// client coordinates.
void MoveToColumns(CWnd& window, int left, int right, BOOL repaint = TRUE);
// A grid's relayout for a view of lParam's size: left and top kept, right at w - 5 and
// bottom at h - 5, without repainting.
void StretchGrid(CWnd& grid, LPARAM viewSize);
// The text that a window of `available` pixels shows for `caption`: the caption when it fits
// (measured with the normal row font), otherwise the longest start of it followed by "..."
// that fits, down to "..." alone.
std::string FitCaption(const CWnd& window, const std::string& caption, int available);

} // namespace RowWindowRules
