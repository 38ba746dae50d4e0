#pragma once
// The rules that every row window of a page shares: the answers to the view's questions for
// its caption and help text, help text on mouse-over, the help freeze on Ctrl+click,
// placement on a relayout request and the shortening of captions.

#include "host/win/Wnd.h"

#include <functional>
#include <string>

class CZulRowView;

namespace RowWindowRules {

// The page view that is the window's parent, or null: a row window whose parent is no page
// view asks nothing of anybody.
CZulRowView* ViewOf(const CWnd* window);

// The outer size of the parent window, as a relayout request's lParam (width in the low
// word, height in the high word); 0 without a parent.
LPARAM ParentSize(const CWnd& window);
// Moves the window to the columns left..right, keeping its top and height in the parent's
// client coordinates.
void MoveToColumns(CWnd& window, int left, int right, BOOL repaint = TRUE);
// The view's questions (ZulMessages.h): the tip message gets `caption` (the full caption,
// however short the window shows it), the help-string message `helpText`, each copied into
// the asker's buffer and answered: true. Any other message: false.
bool AnswerTextQuestions(UINT message, WPARAM wParam, LPARAM lParam, const std::string& caption,
                         const std::string& helpText);
// A relayout request (WM_SIZE with kRelayoutRequest, ZulMessages.h) gives the view's size it
// carries to `relayout` and is answered: true. Any other message: false.
bool AnswerRelayout(UINT message, WPARAM wParam, LPARAM lParam,
                    const std::function<void(int width, int height)>& relayout);
// The mouse rules of every row window: a move passes `helpText` to the parent view, a left
// click with the Ctrl key down (MK_CONTROL in its key flags) asks the view to toggle the help
// freeze. The window goes on to handle both.
void FollowMouse(const CWnd& window, UINT message, WPARAM wParam, const std::string& helpText);
// Both for a grid, whose relayout stretches it: left and top kept, right at width - 5 and
// bottom at height - 5, without repainting. True when the message was a relayout request,
// now answered.
bool AnswerGridMessage(CWnd& grid, UINT message, WPARAM wParam, LPARAM lParam, const std::string& helpText);
// The text that a window of `available` pixels shows for `caption`: the caption when it fits
// (measured with the normal row font), otherwise the longest start of it followed by "..."
// that fits, down to "..." alone.
std::string FitCaption(const CWnd& window, const std::string& caption, int available);

} // namespace RowWindowRules
