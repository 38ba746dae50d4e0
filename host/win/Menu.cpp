/*
 * Reads menu resource text into a tree of menus and carries out the platform's menu calls on it.
 * The parser keeps a stack of open menus: POPUP pushes its new submenu, END pops it, and every
 * item goes into the menu on top. LoadMenu finds the resource, parses it and turns a parse error
 * into a null menu. Windows hold a menu without owning it, so DestroyMenu first detaches it from
 * each window that shows it, and SetMenu and DrawMenuBar tell the display driver of the change.
 */
#include "host/win/Menu.h"

#include "base/AsciiCase.h"
#include "host/win/DisplayDriver.h"
#include "host/win/ResourceWords.h"
#include "host/win/WinStyles.h"
#include "host/win/WindowSystem.h"

#include <cctype>
#include <sstream>

namespace {

// Accepts up to five decimal digits, then checks the range: "65535" passes, "65536" fails, "007"
// gives 7, and a sign or an empty word fails.
bool ParseId(const std::string& word, UINT& id)
{
    if (word.empty() || word.size() > 5)
        return false;
    unsigned long value = 0;
    for (char c : word) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    if (value > 0xFFFF)
        return false;
    id = static_cast<UINT>(value);
    return true;
}

// The item that `item` names: a command id (MF_BYCOMMAND, searched through the popups) or a
// position in this menu (MF_BYPOSITION).
MenuItem* Locate(HMENU menu, UINT item, UINT flags)
{
    if (!menu)
        return nullptr;
    // A position counts every item of this menu, separators and popups included, but not the items
    // inside popups.
    if (flags & MF_BYPOSITION)
        return item < menu->items.size() ? &menu->items[item] : nullptr;
    return FindMenuCommand(menu, item);
}
} // namespace

std::unique_ptr<HMENU__> ParseMenuResource(std::string_view text)
{
    auto root = std::make_unique<HMENU__>();
    // The root stays at the bottom of the stack, since END pops only when at least two menus are
    // open.
    std::vector<HMENU> open{root.get()};
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    // Throws with the line's number and text; after the last line the text is cleared, so that
    // message ends in an empty text.
    auto bad = [&](const char* why) {
        throw MenuResourceError("menu line " + std::to_string(number) + ": " + why + ": " + line);
    };
    while (std::getline(lines, line)) {
        ++number;
        // Lines that end in CR LF lose the CR here.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        LineWords split = SplitLineWords(line, false);
        if (!split.closed)
            bad("unclosed text");
        std::vector<std::string>& words = split.words;
        // A quoted word keeps its leading quote, which the checks below test and substr(1) drops.
        // Lines whose first word starts with '#' are skipped.
        if (words.empty() || words[0][0] == '#')
            continue;
        // Keywords and options ignore letter case: "item" works like "ITEM".
        const std::string keyword = AsciiUppered(words[0]);
        HMENU into = open.back();
        if (keyword == "POPUP") {
            if (words.size() != 2 || words[1][0] != '"')
                bad("POPUP needs one quoted text");
            MenuItem item;
            item.text = words[1].substr(1);
            item.popup = std::make_unique<HMENU__>();
            // The submenu's address is taken before the move; only the unique_ptr moves into the
            // vector, so the address stays valid even if push_back reallocates.
            HMENU popup = item.popup.get();
            into->items.push_back(std::move(item));
            open.push_back(popup);
        } else if (keyword == "ITEM") {
            MenuItem item;
            // For example, ITEM "&Open" 57601 GRAYED gives id 57601 with enabled false.
            if (words.size() < 3 || words[1][0] != '"' || !ParseId(words[2], item.id))
                bad("ITEM needs a quoted text and an id from 0 to 65535");
            item.text = words[1].substr(1);
            for (std::size_t i = 3; i < words.size(); ++i) {
                const std::string option = AsciiUppered(words[i]);
                if (option == "GRAYED")
                    item.enabled = false;
                else if (option == "CHECKED")
                    item.checked = true;
                else
                    bad("an ITEM takes only GRAYED and CHECKED after its id");
            }
            into->items.push_back(std::move(item));
        } else if (keyword == "SEPARATOR") {
            if (words.size() != 1)
                bad("SEPARATOR stands alone");
            MenuItem item;
            item.separator = true;
            into->items.push_back(std::move(item));
        } else if (keyword == "END") {
            if (words.size() != 1 || open.size() < 2)
                bad("END without its POPUP");
            open.pop_back();
        } else {
            bad("unknown keyword (POPUP, ITEM, SEPARATOR, END)");
        }
    }
    // A popup still open after the last line has no END.
    if (open.size() != 1) {
        line.clear();
        bad("a POPUP lacks its END");
    }
    return root;
}

std::string MenuItemPlainText(const std::string& text)
{
    // With no tab, find answers npos and the whole text is kept.
    std::string shown = text.substr(0, text.find('\t'));
    std::string plain;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // A lone ampersand is dropped and "&&" gives one: "Save && &Exit" becomes "Save & Exit"; a
        // trailing ampersand is dropped.
        if (shown[i] == '&') {
            if (i + 1 < shown.size() && shown[i + 1] == '&')
                plain += shown[++i];
            continue;
        }
        plain += shown[i];
    }
    return plain;
}

bool MenuTextMatches(const std::string& itemText, const std::string& component)
{
    const std::string shown = itemText.substr(0, itemText.find('\t'));
    // "&Open...\tCtrl+O" is matched by "&Open...", by the whole text and by "Open...".
    return component == shown || component == itemText || component == MenuItemPlainText(itemText);
}

MenuItem* FindMenuCommand(HMENU menu, UINT id, HMENU* popupOut)
{
    if (!menu)
        return nullptr;
    // Depth first in item order, so the first match wins; a popup's own id is never matched, and
    // popupOut names the menu that directly holds the found item.
    for (MenuItem& item : menu->items) {
        if (item.IsPopup()) {
            if (MenuItem* found = FindMenuCommand(item.popup.get(), id, popupOut))
                return found;
        } else if (!item.separator && item.id == id) {
            if (popupOut)
                *popupOut = menu;
            return &item;
        }
    }
    return nullptr;
}

HMENU LoadMenu(HINSTANCE module, const char* name)
{
    HRSRC resource = FindResource(module, name, RT_MENU);
    if (!resource)
        return nullptr;
    // The text is read by the resource's size, not up to a NUL.
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
    try {
        // release hands the menu to the caller, who frees it with DestroyMenu.
        return ParseMenuResource(std::string_view(bytes, SizeofResource(module, resource))).release();
    } catch (const MenuResourceError&) {
        return nullptr;
    }
}

BOOL DestroyMenu(HMENU menu)
{
    if (!menu)
        return FALSE;
    // A window that still shows the menu shows none from now on.
    for (HWND window : Windows().AllWindows())
        if (WindowState* state = Windows().Find(window); state && state->menu == menu)
            state->menu = nullptr;
    // Deleting the menu frees its popups too, through their unique_ptrs.
    delete menu;
    return TRUE;
}

HMENU GetMenu(HWND window)
{
    WindowState* state = Windows().Find(window);
    return state ? state->menu : nullptr;
}

BOOL SetMenu(HWND window, HMENU menu)
{
    WindowState* state = Windows().Find(window);
    // A child window cannot carry a menu bar.
    if (!state || (state->style & WS_CHILD))
        return FALSE;
    // Setting the same menu again does not notify the driver.
    if (state->menu != menu) {
        state->menu = menu;
        DrawMenuBar(window);
    }
    return TRUE;
}

BOOL DrawMenuBar(HWND window)
{
    if (!Windows().Find(window))
        return FALSE;
    Windows().Driver().WindowChanged(window, WindowChange::Menu);
    return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuItem* found = Locate(menu, item, flags);
    if (!found)
        return static_cast<DWORD>(-1);
    const DWORD previous = found->checked ? MF_CHECKED : MF_UNCHECKED;
    // The new state comes from the MF_CHECKED bit alone; MF_UNCHECKED is zero.
    found->checked = (flags & MF_CHECKED) != 0;
    return previous;
}

BOOL CMenu::LoadMenu(UINT resourceId)
{
    // Any menu already held is freed first.
    DestroyMenu();
    m_hMenu = ::LoadMenu(nullptr, MAKEINTRESOURCE(static_cast<WORD>(resourceId)));
    return m_hMenu ? TRUE : FALSE;
}

BOOL CMenu::DestroyMenu()
{
    // FALSE when no menu is held.
    if (!m_hMenu)
        return FALSE;
    ::DestroyMenu(m_hMenu);
    m_hMenu = nullptr;
    return TRUE;
}
