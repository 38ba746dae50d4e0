#pragma once
// The window messages through which the page view and its row windows talk: three
// registered messages and the relayout request (a WM_SIZE whose wParam is -1), and the
// copying answer that the text-asking messages share.

#include "host/win/WinTypes.h"

#include <string>

// "WM_GetToolMsg": the view asks a row window for its full caption (wParam: text buffer,
// lParam: buffer size in bytes).
UINT GetToolTipMessage();
// "WM_CheckData": an entry checks itself once the focus change has completed (posted).
UINT GetCheckDataMessage();
// "WM_GetHelpStr": asks a row window for its help text (wParam: buffer, lParam: size).
UINT GetHelpStringMessage();

// The wParam of WM_SIZE that asks a row window to lay itself out again; lParam carries the
// view's width (low word) and height (high word). Only the low 32 bits count.
constexpr WPARAM kRelayoutRequest = 0xFFFFFFFF;
constexpr bool IsRelayoutRequest(WPARAM wParam) { return (wParam & 0xFFFFFFFFu) == 0xFFFFFFFFu; }

// Copies at most size - 1 characters of `text` and a NUL into the buffer that wParam points
// to (lParam bytes); writes nothing for a null buffer or a size below 1. Answers 0.
LRESULT CopyTextAnswer(const std::string& text, WPARAM buffer, LPARAM size);
