/*
 * Forwards the free clipboard functions to the clipboard store that the window system currently
 * keeps.
 */
#include "host/win/Clipboard.h"

#include "host/win/WindowSystem.h"

std::optional<std::string> GetClipboardText() { return Windows().Clipboard().GetText(); }

void SetClipboardText(const std::string& text) { Windows().Clipboard().SetText(text); }

bool ClipboardHoldsTextNotKept() { return Windows().Clipboard().HoldsTextNotKept(); }
