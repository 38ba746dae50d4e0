/*
 * Mirrors a frame window's model menu in a Qt menu bar placed above the frame's client widget. The
 * top-level titles are built from the model's menu, while each popup is filled only as it is about
 * to show, after UserOpenMenuAt, by walking the model menu along a path of item positions. A
 * triggered item goes back through UserChooseMenuItemAt with that path. Rebuild compares the
 * current menu with the last one built, then either updates the enabled states or rebuilds,
 * waiting while a title is active. The free functions place the frame so that the model's
 * rectangle is the client's, with the bar added above it.
 */
#include "host/qt/MenuBarPeer.h"

#include "host/qt/PeerInput.h"
#include "host/qt/Text.h"
#include "host/win/CmdUI.h"
#include "host/win/FrameWnd.h"
#include "host/win/WindowApi.h"
#include "host/win/Menu.h"
#include "host/win/UserInput.h"
#include "host/win/WinStyles.h"
#include "host/win/WindowFacts.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

namespace {
// The item's text as Qt shows it: the mnemonic stays ('&'), the key after the tab is shown
// at the right edge of the popup.
QString ShownText(const std::string& text) { return FromAnsi(text); }

// Walks down one popup per position from the frame's menu; {2, 0} gives the popup of item 0 within
// the popup of item 2. A position out of range, or an item without a popup along the way, gives
// null, and an empty path gives the menu itself.
HMENU PopupAt(HWND frame, const std::vector<int>& positions)
{
    HMENU menu = GetMenu(frame);
    for (int position : positions) {
        if (!menu || position < 0 || position >= static_cast<int>(menu->items.size()))
            return nullptr;
        menu = menu->items[static_cast<std::size_t>(position)].popup.get();
    }
    return menu;
}
} // namespace

MenuBarPeer::MenuBarPeer(HWND frame, QWidget* parent) : QMenuBar(parent), frame_(frame)
{
    // The model's input path does not apply inside the bar: Qt opens the popups itself.
    setProperty(kOwnInputProperty, true);
    // Kept inside the window, so its size hint sets the height used in placing the frame.
    setNativeMenuBar(false);
    MakeTitles(GetMenu(frame_));
    // Records what MakeTitles just built, for Rebuild to compare against.
    made_ = MadeFrom(GetMenu(frame_));
}

MenuBarPeer::Made MenuBarPeer::MadeFrom(HMENU menu)
{
    // Holds the menu handle and the texts of its non-separator items; enabled states are not part
    // of it.
    Made made{menu, {}};
    if (menu)
        for (const MenuItem& item : menu->items)
            if (!item.separator)
                made.titles.push_back(item.text);
    return made;
}

void MenuBarPeer::Rebuild()
{
    HMENU menu = GetMenu(frame_);
    const Made wanted = MadeFrom(menu);
    if (wanted == made_) {
        // The same titles: their states only (a popup may be open over them).
        const QList<QAction*> shown = actions();
        qsizetype at = 0;
        if (menu)
            for (const MenuItem& item : menu->items)
                if (!item.separator && at < shown.size())
                    shown[at++]->setEnabled(item.enabled);
        return;
    }
    // The popups are Qt's own windows: none goes while it is open or being filled.
    if (activeAction()) {
        // Only one deferred retry is queued, however many calls arrive while a title is active; it
        // runs Rebuild again from the event loop and queues again if a title is still active.
        if (!rebuildQueued_) {
            rebuildQueued_ = true;
            QTimer::singleShot(0, this, [this] {
                rebuildQueued_ = false;
                Rebuild();
            });
        }
        return;
    }
    MakeTitles(menu);
    made_ = wanted;
}

void MenuBarPeer::MakeTitles(HMENU menu)
{
    clear();
    // A frame without a menu hides the bar, which makes MenuBarHeight 0.
    setVisible(menu != nullptr);
    if (!menu)
        return;
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if (item.separator)
            continue;
        // Positions count the model's items including separators, so a path matches PopupAt and
        // not the bar's action order.
        const std::vector<int> positions{static_cast<int>(i)};
        if (!item.IsPopup()) {
            QAction* action = addAction(ShownText(item.text));
            action->setEnabled(item.enabled);
            connect(action, &QAction::triggered, this, [this, positions] { UserChooseMenuItemAt(frame_, positions); });
            continue;
        }
        QMenu* popup = addMenu(ShownText(item.text));
        popup->menuAction()->setEnabled(item.enabled);
        // Popups start empty and are filled anew at each show, so their items follow the model's
        // state at that moment.
        connect(popup, &QMenu::aboutToShow, this, [this, popup, positions] { FillPopup(*popup, positions); });
        // The idle prompt again when the menu goes.
        connect(popup, &QMenu::aboutToHide, this, [this] { SendMessage(frame_, WM_SETMESSAGESTRING, 0, 0); });
    }
}

void MenuBarPeer::FillPopup(QMenu& menu, const std::vector<int>& positions)
{
    // Cleared first so that no earlier fill remains; if the model refuses to open the menu, or the
    // path no longer leads to a popup, the menu shows empty.
    menu.clear();
    if (!UserOpenMenuAt(frame_, positions))
        return;
    HMENU popup = PopupAt(frame_, positions);
    if (!popup)
        return;
    for (std::size_t i = 0; i < popup->items.size(); ++i) {
        const MenuItem& item = popup->items[i];
        if (item.separator) {
            menu.addSeparator();
            continue;
        }
        std::vector<int> path = positions;
        path.push_back(static_cast<int>(i));
        if (item.IsPopup()) {
            QMenu* sub = menu.addMenu(ShownText(item.text));
            sub->menuAction()->setEnabled(item.enabled);
            // Submenus are filled the same lazy way, along the path extended by this item's
            // position.
            connect(sub, &QMenu::aboutToShow, this, [this, sub, path] { FillPopup(*sub, path); });
            continue;
        }
        QAction* action = menu.addAction(ShownText(item.text));
        action->setEnabled(item.enabled);
        // The item under the mouse shows its prompt in the frame's status bar.
        const UINT id = item.id;
        connect(action, &QAction::hovered, this, [this, id] { SendMessage(frame_, WM_SETMESSAGESTRING, id, 0); });
        // Only checked items are made checkable, so an unchecked item shows no check mark.
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        connect(action, &QAction::triggered, this, [this, path] { UserChooseMenuItemAt(frame_, path); });
    }
}

bool IsTopLevelFrame(HWND window)
{
    // A window that exists, is not a child and has a frame object from FrameOf.
    return IsWindow(window) && !(GetWindowLong(window, GWL_STYLE) & WS_CHILD) && FrameOf(window);
}

QWidget* MakeFrameClient(HWND frame, QWidget& window)
{
    // Parented to the window, which owns it, so findChild finds it later.
    new MenuBarPeer(frame, &window);
    auto* client = new QWidget(&window);
    client->setObjectName(QString::fromLatin1(kClientName));
    client->show();
    return client;
}

namespace {
int MenuBarHeight(QWidget& window)
{
    auto* bar = window.findChild<MenuBarPeer*>(QString(), Qt::FindDirectChildrenOnly);
    // A hidden bar, as for a frame without a menu, takes no height.
    return bar && bar->isVisibleTo(&window) ? bar->sizeHint().height() : 0;
}
} // namespace

void PlaceFrame(QWidget& window, QWidget& client, const RECT& rect)
{
    auto* bar = window.findChild<MenuBarPeer*>(QString(), Qt::FindDirectChildrenOnly);
    // A reversed rectangle gives 0 rather than a negative size.
    const int width = std::max<int>(0, rect.right - rect.left);
    const int height = std::max<int>(0, rect.bottom - rect.top);
    const int barHeight = MenuBarHeight(window);
    if (bar)
        bar->setGeometry(0, 0, width, barHeight);
    // The client keeps the model's full size below the bar and the window grows by the bar's
    // height; for a 400 by 300 rectangle and a 20-pixel bar, the window is 400 by 320.
    client.setGeometry(0, barHeight, width, height);
    window.setGeometry(rect.left, rect.top, width, height + barHeight);
}

RECT FrameRectOf(QWidget& window)
{
    const QRect shown = window.geometry();
    // The inverse of PlaceFrame: the bar's height is taken off, so the model gets back the
    // rectangle it set.
    const int height = std::max(0, shown.height() - MenuBarHeight(window));
    return RECT{shown.x(), shown.y(), shown.x() + shown.width(), shown.y() + height};
}

void FollowFrameMenu(QWidget& window, QWidget& client)
{
    auto* bar = window.findChild<MenuBarPeer*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar)
        return;
    // The bar follows the model's menu first, because adding or removing the menu changes the
    // bar's height and so the placement.
    bar->Rebuild();
    if (IsWindow(bar->Frame()))
        PlaceFrame(window, client, WindowPlaceOf(bar->Frame()));
}
