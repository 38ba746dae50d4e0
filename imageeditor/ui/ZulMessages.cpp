#include "imageeditor/ui/ZulMessages.h"

#include "host/win/WindowApi.h"

#include <algorithm>
#include <cstring>

// Each identifier is registered on its first call and cached; registered numbers survive a
// reset of the window model, so the cache never goes stale.
UINT GetToolTipMessage()
{
    static const UINT message = RegisterWindowMessage("WM_GetToolMsg");
    return message;
}

UINT GetCheckDataMessage()
{
    static const UINT message = RegisterWindowMessage("WM_CheckData");
    return message;
}

UINT GetHelpStringMessage()
{
    static const UINT message = RegisterWindowMessage("WM_GetHelpStr");
    return message;
}

LRESULT CopyTextAnswer(const std::string& text, WPARAM buffer, LPARAM size)
{
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || size < 1)
        return 0;
    const std::size_t copied = std::min(text.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(out, text.data(), copied);
    out[copied] = '\0';
    return 0;
}
