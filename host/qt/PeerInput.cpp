#include "host/qt/PeerInput.h"

#include "host/qt/Peer.h"
#include "host/qt/QtDisplayDriver.h"
#include "host/qt/Text.h"
#include "host/win/UserInput.h"
#include "host/win/WinMessages.h"
#include "host/win/WinStyles.h"
#include "host/win/WindowApi.h"

#include <QKeyEvent>
#include <QAbstractItemView>
#include <QMouseEvent>

namespace {
UINT ModifiersOf(Qt::KeyboardModifiers modifiers)
{
    UINT held = 0;
    if (modifiers & Qt::ControlModifier)
        held |= MK_CONTROL;
    if (modifiers & Qt::ShiftModifier)
        held |= MK_SHIFT;
    return held;
}

// A key's modifiers: the mouse's, and Alt.
UINT KeyModifiersOf(Qt::KeyboardModifiers modifiers)
{
    return ModifiersOf(modifiers) | ((modifiers & Qt::AltModifier) ? MK_ALT : 0);
}

// The virtual key of a key that is pressed rather than typed, or 0. Space is a key (it
// presses a focused button, closes a splash); the model types its blank into an edit.
UINT PressedKey(int key)
{
    switch (key) {
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    default:
        if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
            return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
        return 0;
    }
}

// The key of the number pad's + and -, which the model presses (a tree opens and closes its
// item with them, an edit types their character), or 0.
UINT NumberPadKey(const QKeyEvent& event)
{
    if (!(event.modifiers() & Qt::KeypadModifier))
        return 0;
    return event.key() == Qt::Key_Plus ? VK_ADD : event.key() == Qt::Key_Minus ? VK_SUBTRACT : 0;
}

// The key as the model's; false when no window of the model takes it (none has the focus, or
// the one that has it is disabled), so that it goes on to Qt.
bool Key(QKeyEvent& event)
{
    UINT modifiers = KeyModifiersOf(event.modifiers());
    if (event.key() == Qt::Key_Backtab)
        modifiers |= MK_SHIFT;
    if (const UINT key = PressedKey(event.key()))
        return UserPressKey(key, modifiers);
    if (const UINT key = NumberPadKey(event))
        return UserPressKey(key, modifiers);
    const int key = event.key();
    const bool letterOrDigit = (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
    if ((modifiers & (MK_CONTROL | MK_ALT)) && letterOrDigit)
        return UserPressKey(static_cast<UINT>(key), modifiers); // accelerators, system keys
    const std::optional<std::string> held = HeldAnsi(event.text());
    if (!held) {
        // A character that the model's code page lacks is refused, never typed as another.
        MessageBeep(0);
        return true;
    }
    const std::string& typed = *held;
    if (typed.size() == 1 && letterOrDigit) {
        const bool upper = typed[0] >= 'A' && typed[0] <= 'Z';
        return UserPressKey(static_cast<UINT>(key), upper ? MK_SHIFT : 0);
    }
    if (!typed.empty() && static_cast<unsigned char>(typed[0]) >= 0x20) {
        HWND focus = GetFocus();
        return focus && UserTypeText(focus, typed, false);
    }
    return false;
}

bool Press(Peer& peer, QObject* watched, QMouseEvent& event, bool twice)
{
    if (event.button() != Qt::LeftButton)
        return true;
    UserActivateWindow(peer.Window());
    return peer.Press(watched, event.position(), ModifiersOf(event.modifiers()), twice);
}
} // namespace

POINT PointInPeer(QWidget* peer, QObject* watched, const QPointF& position)
{
    // A frame's window coordinates start below its menu bar.
    if (auto* client = peer->findChild<QWidget*>(QString::fromLatin1(kClientName), Qt::FindDirectChildrenOnly))
        peer = client;
    QPoint at = position.toPoint();
    // Through the screen: the widget that got the event may lie outside the client widget
    // (a frame's own widget when the mouse enters it).
    if (watched->isWidgetType() && watched != peer)
        at = peer->mapFromGlobal(static_cast<QWidget*>(watched)->mapToGlobal(at));
    return POINT{at.x(), at.y()};
}

QPoint PointInViewport(QAbstractItemView& view, QObject* watched, const QPointF& position)
{
    QPoint at = position.toPoint();
    if (watched->isWidgetType() && watched != view.viewport())
        at = view.viewport()->mapFrom(static_cast<QWidget*>(watched), at);
    return at;
}

PeerInput::PeerInput(QtDisplayDriver& driver) : driver_(driver) {}

bool PeerInput::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // The nearest widget that is a peer, and its window.
    QWidget* peer = widget;
    HWND window = nullptr;
    while (peer && !(window = driver_.WindowOf(peer))) {
        if (peer->isWindow() || peer->property(kOwnInputProperty).toBool())
            return false; // a popup, message box or file dialog of Qt's own, or a menu bar
        peer = peer->parentWidget();
    }
    Peer* shown = driver_.PeerFor(window);
    if (!shown)
        return false;
    bool handled = false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        // The mouse resting or moving over a window (hover help, tips, prompts), at the
        // innermost widget under it: the move goes no further (Qt would pass it on to the
        // parents). A drag with a button held stays Qt's.
        const auto& mouse = static_cast<QMouseEvent&>(*event);
        if (mouse.buttons() != Qt::NoButton)
            return false;
        UserMoveMouseAt(window, PointInPeer(peer, watched, mouse.position()), ModifiersOf(mouse.modifiers()));
        return true;
    }
    case QEvent::Leave:
        if (peer == widget)
            UserMouseLeave(window);
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        handled = Press(*shown, watched, static_cast<QMouseEvent&>(*event), event->type() == QEvent::MouseButtonDblClick);
        break;
    case QEvent::MouseButtonRelease: handled = shown->TakesRelease(); break;
    case QEvent::KeyPress: handled = Key(static_cast<QKeyEvent&>(*event)); break;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: handled = true; break;
    case QEvent::Close:
        if (peer == widget && peer->isWindow()) {
            event->ignore();
            UserCloseWindow(window);
            handled = true;
        }
        break;
    case QEvent::WindowActivate:
        if (peer == widget && peer->isWindow() && GetActiveWindow() != window)
            UserActivateWindow(window);
        break;
    default: break;
    }
    if (handled) {
        driver_.Refresh();
        driver_.FollowFocus();
    }
    return handled;
}
