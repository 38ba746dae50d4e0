/*
 * Turns accelerator resource text into tables of ACCEL entries and matches key presses against
 * them. LoadAccelerators finds the module's RT_ACCELERATOR resource, parses its bytes with
 * ParseAcceleratorResource and returns a heap table that DestroyAcceleratorTable deletes;
 * AcceleratorTable holds one such table and frees it on Reset and destruction.
 * TranslateAccelerator compares a key-down message, with the modifier keys held at that moment,
 * against each entry. For the first match it brings the command's menu popup up to date, then
 * sends WM_COMMAND unless the menu item is disabled.
 */
#include "host/win/Accelerator.h"

#include "base/AsciiCase.h"
#include "host/win/Menu.h"
#include "host/win/ResourceWords.h"
#include "host/win/WindowApi.h"

#include <map>

namespace {

const std::map<std::string, UINT>& KeyNames()
{
    // Built once, on the first call, by the lambda; later calls return the same map.
    static const std::map<std::string, UINT> names = [] {
        std::map<std::string, UINT> k{{"enter", VK_RETURN}, {"return", VK_RETURN}, {"escape", VK_ESCAPE},
                                      {"esc", VK_ESCAPE},   {"tab", VK_TAB},       {"space", VK_SPACE},
                                      {"back", VK_BACK},    {"delete", VK_DELETE}, {"insert", VK_INSERT},
                                      {"left", VK_LEFT},    {"right", VK_RIGHT},   {"up", VK_UP},
                                      {"down", VK_DOWN},    {"home", VK_HOME},     {"end", VK_END},
                                      {"pageup", VK_PRIOR}, {"pagedown", VK_NEXT}};
        for (UINT f = 1; f <= 12; ++f) {
            std::string name = "f";
            name += std::to_string(f);
            // f1 maps to VK_F1 and f12 to VK_F1 + 11, so the function keys are taken as
            // consecutive codes.
            k[name] = VK_F1 + f - 1;
        }
        return k;
    }();
    return names;
}

// GetKeyState sets the high bit, and so gives a negative SHORT, while the key is down.
bool Held(int key) { return GetKeyState(key) < 0; }
} // namespace

UINT VirtualKeyFromName(const std::string& name)
{
    // A single letter or digit is its own virtual key in upper case: "s" and "S" both give 'S'.
    // Other names are lowered first, so "PageUp" finds "pageup".
    if (name.size() == 1 && IsAsciiLetterOrDigit(name[0]))
        return static_cast<UINT>(AsciiUpper(name[0]));
    auto it = KeyNames().find(AsciiLowered(name));
    // 0 means no such key; callers treat it as a failure.
    return it != KeyNames().end() ? it->second : 0;
}

std::vector<ACCEL> ParseAcceleratorResource(std::string_view text)
{
    std::vector<ACCEL> entries;
    for (const ResourceLine& line : ResourceLines(text)) {
        const std::vector<std::string>& words = line.words;
        // Throws on every call, so the code after a failed check never runs for that line.
        auto bad = [&](const char* why) { throw AcceleratorResourceError(line.Fault("accelerator", why)); };
        if (words.size() < 2)
            bad("needs a key and an id");
        ACCEL entry;
        // Every word except the last two is a modifier. For "ctrl shift s 101" the modifiers are
        // words 0 and 1, the key is "s" and the id is 101. A modifier given twice only sets its
        // bit again.
        for (std::size_t i = 0; i + 2 < words.size(); ++i) {
            const std::string modifier = AsciiLowered(words[i]);
            if (modifier == "ctrl")
                entry.fVirt |= FCONTROL;
            else if (modifier == "shift")
                entry.fVirt |= FSHIFT;
            else if (modifier == "alt")
                entry.fVirt |= FALT;
            else
                bad("only ctrl, shift and alt may stand before the key");
        }
        const UINT key = VirtualKeyFromName(words[words.size() - 2]);
        if (!key)
            bad("unknown key");
        const std::string& id = words.back();
        char* end = nullptr;
        // The whole word must be decimal digits (end lands on the terminator); "-1" wraps to a
        // huge value that fails the upper bound, and "0" fails the lower one.
        const unsigned long value = std::strtoul(id.c_str(), &end, 10);
        if (id.empty() || *end != '\0' || value == 0 || value > 0xFFFF)
            bad("the id must be a number from 1 to 65535");
        entry.key = static_cast<WORD>(key);
        entry.cmd = static_cast<WORD>(value);
        entries.push_back(entry);
    }
    return entries;
}

HACCEL LoadAccelerators(HINSTANCE module, const char* name)
{
    HRSRC resource = FindResource(module, name, RT_ACCELERATOR);
    if (!resource)
        return nullptr;
    // The text is taken by its resource size, not up to a terminating zero.
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
    try {
        // The unique_ptr frees the table if parsing throws; release hands ownership to the caller
        // only on success.
        auto table = std::make_unique<HACCEL__>();
        table->entries = ParseAcceleratorResource(std::string_view(bytes, SizeofResource(module, resource)));
        return table.release();
    } catch (const AcceleratorResourceError&) {
        return nullptr;
    }
}

BOOL DestroyAcceleratorTable(HACCEL table)
{
    if (!table)
        return FALSE;
    delete table;
    return TRUE;
}

int TranslateAccelerator(HWND window, HACCEL table, MSG* message)
{
    if (!table || !message || !IsWindow(window) ||
        (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN))
        return FALSE;
    // FVIRTKEY is always set on both sides of the comparison, so only the modifiers must agree
    // exactly: a ctrl+s entry does not fire for ctrl+shift+s.
    BYTE held = FVIRTKEY;
    if (Held(VK_CONTROL))
        held |= FCONTROL;
    if (Held(VK_SHIFT))
        held |= FSHIFT;
    // WM_SYSKEYDOWN counts as Alt held, even when the Alt key state does not say so.
    if (Held(VK_MENU) || message->message == WM_SYSKEYDOWN)
        held |= FALT;
    for (const ACCEL& entry : table->entries) {
        if (entry.key != message->wParam || (entry.fVirt | FVIRTKEY) != held)
            continue;
        HMENU popup = nullptr;
        if (MenuItem* item = FindMenuCommand(GetMenu(window), entry.cmd, &popup)) {
            // WM_INITMENUPOPUP lets the window enable or disable the item before it is checked.
            SendMessage(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
            // The update may have changed the menu; look the item up again.
            item = FindMenuCommand(GetMenu(window), entry.cmd);
            // A disabled item still uses up the key: TRUE, and no command is sent.
            if (item && !item->enabled)
                return TRUE;
        }
        // HIWORD 1 marks the command as coming from an accelerator rather than a menu.
        SendMessage(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
        return TRUE;
    }
    return FALSE;
}

BOOL AcceleratorTable::Load(UINT resourceId)
{
    // Reset frees the old table even when the load fails, so a failed Load leaves no table.
    Reset(LoadAccelerators(nullptr, MAKEINTRESOURCE(static_cast<WORD>(resourceId))));
    return table_ ? TRUE : FALSE;
}

void AcceleratorTable::Reset(HACCEL table)
{
    if (table_)
        DestroyAcceleratorTable(table_);
    table_ = table;
}
