/*
 * Gives a frame's status bar and tool bar the state a display driver reads. A bar's style argument
 * is split: bits in WindowStyleMask go to the window, the rest stay as bar style. LoadToolBar
 * finds the text resource, parses it into buttons with ParseToolBarResource, takes the bitmap of
 * the same id as the picture strip and tells the driver. UpdateButtons asks the frame's command
 * owners for each button's state, and HoverButton and ClickButton turn user actions into messages
 * to the parent frame. Each visible change goes to the driver through BarChanged.
 */
#include "host/win/ControlBars.h"

#include "host/win/DisplayDriver.h"
#include "host/win/FrameWnd.h"
#include "host/win/ResourceWords.h"
#include "host/win/StringResource.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

#include <cctype>

namespace {
// The window's own styles; the bar styles are kept beside them.
constexpr DWORD WindowStyleMask = 0xFFFF0000 & ~CBRS_GRIPPER;

// Each change to a bar that a driver must show is reported through here as WindowChange::Bar.
void BarChanged(HWND bar) { Windows().Driver().WindowChanged(bar, WindowChange::Bar); }

// Only unsigned digits are accepted, at most six, so stol cannot overflow; "+5" fails, and "65536"
// parses but fails a 1 to 65535 range.
bool ParseNumber(const std::string& word, long low, long high, long& value)
{
    if (word.empty() || word.size() > 6)
        return false;
    for (char c : word)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    value = std::stol(word);
    return value >= low && value <= high;
}
} // namespace

ToolBarResource ParseToolBarResource(std::string_view text)
{
    ToolBarResource resource;
    // Each BUTTON takes the next picture of the strip and separators take none: BUTTON, SEPARATOR,
    // BUTTON gives pictures 0 and 1.
    int image = 0;
    for (const ResourceLine& line : ResourceLines(text)) {
        const std::vector<std::string>& words = line.words;
        auto bad = [&](const char* why) { throw ToolBarResourceError(line.Fault("tool bar", why)); };
        long a = 0;
        long b = 0;
        if (words[0] == "SIZE") {
            if (words.size() != 3 || !ParseNumber(words[1], 1, 256, a) || !ParseNumber(words[2], 1, 256, b))
                bad("SIZE needs a width and a height from 1 to 256");
            // A later SIZE line replaces an earlier one; without any, the size stays 16 by 15.
            resource.imageSize = SIZE{static_cast<LONG>(a), static_cast<LONG>(b)};
        } else if (words[0] == "BUTTON") {
            if (words.size() != 2 || !ParseNumber(words[1], 1, 0xFFFF, a))
                bad("BUTTON needs a command id from 1 to 65535");
            resource.buttons.push_back(ToolBarButton{static_cast<UINT>(a), false, image++, true, false});
        } else if (words[0] == "SEPARATOR") {
            if (words.size() != 1)
                bad("SEPARATOR stands alone");
            resource.buttons.push_back(ToolBarButton{0, true, -1, true, false});
        } else {
            bad("unknown keyword (SIZE, BUTTON, SEPARATOR)");
        }
    }
    return resource;
}

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    // The bar style keeps the bits outside WindowStyleMask (the low word and CBRS_GRIPPER); the
    // window gets the rest plus WS_CHILD.
    barStyle_ = style & ~WindowStyleMask;
    RECT rect{0, 0, 0, 20};
    if (parent) {
        RECT client;
        parent->GetClientRect(&client);
        // A 20-pixel strip along the bottom of the parent's client area; without a parent, a
        // zero-width rectangle 20 high.
        rect = RECT{0, client.bottom - 20, client.right, client.bottom};
    }
    return CWnd::Create(nullptr, "", (style & WindowStyleMask) | WS_CHILD, rect, parent, id);
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    // A negative count, or ids missing for a positive one, fails and keeps the panes; a count of 0
    // removes them all.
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
    std::string& pane = panes_[static_cast<std::size_t>(index)].text;
    const std::string changed = text ? text : "";
    // Only a real change of text is reported, and only once the bar has a window.
    if (pane != changed) {
        pane = changed;
        if (m_hWnd)
            BarChanged(m_hWnd);
    }
    return TRUE;
}

void CStatusBar::UpdateIndicators()
{
    for (int i = 0; i < GetCount(); ++i) {
        const UINT id = GetItemID(i);
        const char* name = id == ID_INDICATOR_CAPS ? "CAP" : id == ID_INDICATOR_NUM ? "NUM" : id == ID_INDICATOR_SCRL ? "SCRL" : nullptr;
        // Panes other than the three lock keys are left alone.
        if (!name)
            continue;
        const int key = id == ID_INDICATOR_CAPS ? VK_CAPITAL : id == ID_INDICATOR_NUM ? VK_NUMLOCK : VK_SCROLL;
        // The low bit of GetKeyState is the key's toggle state; SetPaneText reports nothing when
        // the text stays the same.
        SetPaneText(i, (GetKeyState(key) & 1) ? name : "");
    }
}

std::string CStatusBar::GetPaneText(int index) const
{
    return index >= 0 && index < GetCount() ? panes_[static_cast<std::size_t>(index)].text : std::string();
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD controlStyle, DWORD style, UINT id)
{
    controlStyle_ = controlStyle;
    barStyle_ = style & ~WindowStyleMask;
    // The tool bar is 26 pixels high at the top and as wide as the parent's client area.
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
    // MAKEINTRESOURCE takes a WORD, so larger resource ids cannot name a resource.
    if (!m_hWnd || resourceId > 0xFFFF)
        return FALSE;
    const char* name = MAKEINTRESOURCE(static_cast<WORD>(resourceId));
    HRSRC found = FindResource(nullptr, name, RT_TOOLBAR);
    if (!found)
        return FALSE;
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    ToolBarResource resource;
    // Parsing comes first, so a bad resource returns FALSE with the buttons, size, picture strip
    // and resource id as they were.
    try {
        resource = ParseToolBarResource(std::string_view(bytes, SizeofResource(nullptr, found)));
    } catch (const ToolBarResourceError&) {
        return FALSE;
    }
    resourceId_ = resourceId;
    imageSize_ = resource.imageSize;
    buttons_ = std::move(resource.buttons);
    // Cleared before the search, so a tool bar without a bitmap resource ends with an empty strip.
    bitmap_.clear();
    if (HRSRC picture = FindResource(nullptr, name, RT_BITMAP)) {
        const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, picture)));
        bitmap_.assign(data, data + SizeofResource(nullptr, picture));
    }
    BarChanged(m_hWnd);
    return TRUE;
}

int CToolBar::CommandToIndex(UINT id) const
{
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (!buttons_[i].separator && buttons_[i].id == id)
            return static_cast<int>(i);
    return -1;
}

std::string CToolBar::GetToolTipText(int index) const
{
    if (index < 0 || index >= GetCount() || buttons_[static_cast<std::size_t>(index)].separator)
        return {};
    const std::string text = LoadStringResource(buttons_[static_cast<std::size_t>(index)].id);
    const std::size_t newline = text.find('\n');
    // For "Open a file\nOpen" the tip is "Open"; a string without a line break gives no tip.
    return newline == std::string::npos ? std::string() : text.substr(newline + 1);
}

void CToolBar::UpdateButtons(CFrameWnd& target)
{
    bool changed = false;
    for (ToolBarButton& button : buttons_) {
        if (button.separator)
            continue;
        CCmdUI cmdUI(button.id);
        // A command that no owner answers for keeps its button's state, and each answer applies
        // only the fields the owner set.
        if (!target.OnCmdUpdate(&cmdUI))
            continue;
        if (cmdUI.Enabled() && button.enabled != *cmdUI.Enabled()) {
            button.enabled = *cmdUI.Enabled();
            changed = true;
        }
        if (cmdUI.Checked() && button.checked != *cmdUI.Checked()) {
            button.checked = *cmdUI.Checked();
            changed = true;
        }
    }
    // One report for all the buttons, and only when one of them changed.
    if (changed && m_hWnd)
        BarChanged(m_hWnd);
}

BOOL CToolBar::HoverButton(int index)
{
    HWND frame = ::GetParent(m_hWnd);
    if (!m_hWnd || !frame || !(GetBarStyle() & CBRS_FLYBY))
        return FALSE;
    // Any negative index means the mouse left the bar, and the frame shows its idle message.
    if (index < 0) {
        ::SendMessage(frame, WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
        return TRUE;
    }
    if (index >= GetCount() || buttons_[static_cast<std::size_t>(index)].separator)
        return FALSE;
    ::SendMessage(frame, WM_SETMESSAGESTRING, buttons_[static_cast<std::size_t>(index)].id, 0);
    return TRUE;
}

BOOL CToolBar::ClickButton(int index)
{
    // A hidden or disabled bar takes no clicks.
    if (!m_hWnd || index < 0 || index >= GetCount() || !IsWindowVisible() || !IsWindowEnabled())
        return FALSE;
    const ToolBarButton& button = buttons_[static_cast<std::size_t>(index)];
    if (button.separator || !button.enabled)
        return FALSE;
    // The command is posted to the parent frame, so it runs later from the queue with the bar's
    // handle as lParam and notification code 0.
    HWND frame = ::GetParent(m_hWnd);
    if (!frame)
        return FALSE;
    ::PostMessage(frame, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(button.id), 0), reinterpret_cast<LPARAM>(m_hWnd));
    return TRUE;
}

// Null for a window whose object is not of that class.
CToolBar* ToolBarOf(HWND window) { return dynamic_cast<CToolBar*>(Windows().ObjectOf(window)); }

CStatusBar* StatusBarOf(HWND window) { return dynamic_cast<CStatusBar*>(Windows().ObjectOf(window)); }
