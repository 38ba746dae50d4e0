// Menu and accelerator resources: reading them, finding items by their shown path, and the
// platform's calls over the items' states.
#include "host/win/Accelerator.h"
#include "host/win/ControlBars.h"
#include "host/win/Menu.h"
#include "host/win/UserInput.h"
#include "WindowTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// Menu resource covering a comment line, a nested popup, a separator, a "\r\n" line end, an
// escaped tab, the GRAYED and CHECKED options, and "&&" for a literal ampersand.
constexpr const char* EditMenu =
    "# a comment\n"
    "POPUP \"&File\"\n"
    "    ITEM \"&Open...\\tCtrl+O\" 57601\n"
    "    SEPARATOR\n"
    "    POPUP \"&Recent\"\n"
    "        ITEM \"&1 one.dat\" 57616 GRAYED\n"
    "    END\n"
    "END\r\n"
    "POPUP \"&View\"\n"
    "    ITEM \"&Freeze Help\\tCtrl+Click\" 433 CHECKED\n"
    "    ITEM \"Fish && &Chips\" 7\n"
    "END\n";

TEST(MenuResource, ReadsPopupsItemsSeparatorsAndStates)
{
    auto menu = ParseMenuResource(EditMenu);
    ASSERT_EQ(menu->items.size(), 2u);
    const MenuItem& file = menu->items[0];
    EXPECT_EQ(file.text, "&File");
    ASSERT_TRUE(file.IsPopup());
    // Open, the separator and the Recent popup make three items.
    ASSERT_EQ(file.popup->items.size(), 3u);
    EXPECT_EQ(file.popup->items[0].text, "&Open...\tCtrl+O");
    EXPECT_EQ(file.popup->items[0].id, 57601u);
    EXPECT_TRUE(file.popup->items[1].separator);
    const MenuItem& recent = file.popup->items[2].popup->items[0];
    // GRAYED leaves the item disabled.
    EXPECT_FALSE(recent.enabled);
    EXPECT_TRUE(menu->items[1].popup->items[0].checked);
    // CHECKED does not disable the item.
    EXPECT_TRUE(menu->items[1].popup->items[0].enabled);
}

struct BadMenu {
    const char* name;
    const char* text;
};

class MenuResourceErrors : public ::testing::TestWithParam<BadMenu> {};

TEST_P(MenuResourceErrors, NameTheLine)
{
    EXPECT_THROW(ParseMenuResource(GetParam().text), MenuResourceError);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuResourceErrors,
    ::testing::Values(BadMenu{"PopupWithoutEnd", "POPUP \"&File\"\nITEM \"A\" 1\n"},
                      BadMenu{"EndWithoutPopup", "ITEM \"A\" 1\nEND\n"},
                      BadMenu{"IdTooLarge", "POPUP \"F\"\nITEM \"A\" 65536\nEND\n"},
                      BadMenu{"IdNotANumber", "POPUP \"F\"\nITEM \"A\" one\nEND\n"},
                      BadMenu{"UnclosedText", "POPUP \"F\nEND\n"},
                      BadMenu{"UnknownOption", "POPUP \"F\"\nITEM \"A\" 1 BOLD\nEND\n"},
                      BadMenu{"UnknownKeyword", "MENUITEM \"A\" 1\n"}),
    [](const ::testing::TestParamInfo<BadMenu>& info) { return std::string(info.param.name); });

using MenuPaths = WindowTest;

TEST_F(MenuPaths, PathsMatchTheShownTextWithOrWithoutAmpersands)
{
    auto menu = ParseMenuResource(EditMenu);
    CWnd window;
    ASSERT_TRUE(window.Create(nullptr, "menus", WS_OVERLAPPEDWINDOW, Rect(0, 0, 200, 100), nullptr, 0));
    ASSERT_TRUE(SetMenu(window.GetSafeHwnd(), menu.get()));
    const HWND hwnd = window.GetSafeHwnd();
    // All three spellings (with ampersands, without them, and with the accelerator text after the
    // tab) name the same item.
    for (const char* path : {"&File/&Open...", "File/Open...", "&File/&Open...\tCtrl+O"}) {
        MenuItem* item = UserOpenMenuPath(hwnd, path);
        ASSERT_NE(item, nullptr) << path;
        EXPECT_EQ(item->id, 57601u);
    }
    EXPECT_EQ(UserOpenMenuPath(hwnd, "File/Recent/1 one.dat")->id, 57616u);
    EXPECT_EQ(UserOpenMenuPath(hwnd, "View/Fish & Chips")->id, 7u);
    // A popup is not a command; a path that goes on past a command names nothing.
    EXPECT_EQ(UserOpenMenuPath(hwnd, "File/Recent"), nullptr);
    EXPECT_EQ(UserOpenMenuPath(hwnd, "File/Open.../More"), nullptr);
    EXPECT_EQ(UserOpenMenuPath(hwnd, "Edit/Copy"), nullptr);
    EXPECT_EQ(MenuItemPlainText("Fish && &Chips\tCtrl+F"), "Fish & Chips");
}

TEST(MenuResource, CheckMenuItemWorksByCommandAndByPosition)
{
    // release hands ownership to the HMENU, which DestroyMenu frees at the end.
    HMENU menu = ParseMenuResource(EditMenu).release();
    // CheckMenuItem returns the item's state before the change.
    EXPECT_EQ(CheckMenuItem(menu, 433, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_FALSE(FindMenuCommand(menu, 433)->checked);
    HMENU view = menu->items[1].popup.get();
    // Position 1 of View is "Fish && &Chips", id 7.
    EXPECT_EQ(CheckMenuItem(view, 1, MF_BYPOSITION | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_TRUE(FindMenuCommand(menu, 7)->checked);
    EXPECT_EQ(CheckMenuItem(menu, 999, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(-1));
    // View has two items, so position 2 does not exist and the call returns -1.
    EXPECT_EQ(CheckMenuItem(view, 2, MF_BYPOSITION | MF_CHECKED), static_cast<DWORD>(-1));
    EXPECT_TRUE(DestroyMenu(menu));
}

TEST(AcceleratorResource, ReadsModifiersKeysAndIds)
{
    const auto entries = ParseAcceleratorResource("# keys\nctrl O 57601\nshift delete 57635\nF1 410\ntab 401\n");
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].fVirt, FVIRTKEY | FCONTROL);
    EXPECT_EQ(entries[0].key, 'O');
    EXPECT_EQ(entries[0].cmd, 57601);
    EXPECT_EQ(entries[1].fVirt, FVIRTKEY | FSHIFT);
    EXPECT_EQ(entries[1].key, VK_DELETE);
    EXPECT_EQ(entries[2].key, VK_F1);
    EXPECT_EQ(entries[3].key, VK_TAB);
    // Each of these is refused: a missing key and id, a missing id, an unknown modifier, id 0, an
    // id over 65535 and an unknown key name.
    for (const char* bad : {"ctrl\n", "ctrl O\n", "meta O 1\n", "ctrl O 0\n", "ctrl O 70000\n", "ctrl nokey 5\n"})
        EXPECT_THROW(ParseAcceleratorResource(bad), AcceleratorResourceError) << bad;
}

TEST(ToolBarResource, ReadsButtonsSeparatorsAndPictureSize)
{
    const ToolBarResource bar = ParseToolBarResource("SIZE 16 15\nBUTTON 57601\nBUTTON 57603\nSEPARATOR\nBUTTON 57635\n");
    EXPECT_EQ(bar.imageSize.cx, 16);
    EXPECT_EQ(bar.imageSize.cy, 15);
    ASSERT_EQ(bar.buttons.size(), 4u);
    EXPECT_EQ(bar.buttons[1].id, 57603u);
    EXPECT_EQ(bar.buttons[1].image, 1);
    EXPECT_TRUE(bar.buttons[2].separator);
    // A separator takes no picture of the strip.
    EXPECT_EQ(bar.buttons[3].image, 2);
    for (const char* bad : {"SIZE 0 15\n", "BUTTON\n", "BUTTON 0\n", "SEPARATOR 1\n", "ICON 5\n"})
        EXPECT_THROW(ParseToolBarResource(bad), ToolBarResourceError) << bad;
}

// An error names the resource's kind, the line's number (comments and empty lines counted) and
// the line.
TEST(ResourceLines, AnErrorNamesItsLine)
{
    const struct {
        std::function<void()> read;
        const char* message;
    } cases[] = {
        {[] { ParseAcceleratorResource("# keys\n\nctrl O 57601\nmeta O 1"); },
         "accelerator line 4: only ctrl, shift and alt may stand before the key: meta O 1"},
        {[] { ParseAcceleratorResource("ctrl\n"); }, "accelerator line 1: needs a key and an id: ctrl"},
        {[] { ParseToolBarResource("SIZE 16 15\n  # a comment\n\nICON 5\nBUTTON 1\n"); },
         "tool bar line 4: unknown keyword (SIZE, BUTTON, SEPARATOR): ICON 5"},
        {[] { ParseToolBarResource("BUTTON 1\nSEPARATOR  x\n"); },
         "tool bar line 2: SEPARATOR stands alone: SEPARATOR  x"},
    };
    for (const auto& c : cases) {
        // A read that does not throw is a failure. The catch takes std::runtime_error, so a
        // reader's error must be one for its message to be compared.
        try {
            c.read();
            ADD_FAILURE() << "read: " << c.message;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}
} // namespace
