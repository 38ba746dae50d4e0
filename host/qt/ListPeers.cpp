#include "host/qt/ListPeers.h"

#include "host/qt/PeerInput.h"
#include "host/qt/Text.h"
#include "host/win/UserInput.h"
#include "host/win/WinMessages.h"
#include "host/win/WindowApi.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <string>

namespace {
// An item text got with a message that copies into a buffer after asking for its length.
QString ItemText(HWND window, UINT lengthMessage, UINT textMessage, int index)
{
    const LRESULT length = SendMessage(window, lengthMessage, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return {};
    std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(window, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    buffer.resize(static_cast<std::size_t>(length));
    return FromAnsi(buffer);
}

// Fills a combo or list box's Qt items anew from the model's items, without notices.
template <class ItemWidget>
void FillFromModel(ItemWidget& widget, HWND window, UINT countMessage, UINT lengthMessage, UINT textMessage)
{
    const QSignalBlocker quiet(widget);
    widget.clear();
    const int count = static_cast<int>(SendMessage(window, countMessage, 0, 0));
    for (int i = 0; i < count; ++i)
        widget.addItem(ItemText(window, lengthMessage, textMessage, i));
}
} // namespace

namespace {
// A combo box whose list, closed by the person without a pick (Escape, a press elsewhere, F4
// or Alt+Up in the list), closes the model's list too; a pick closes it through the model's
// pick, which Qt reports right after closing the list.
class ModelComboBox : public QComboBox {
public:
    ModelComboBox(HWND window, QWidget* parent) : QComboBox(parent), window_(window) { view()->installEventFilter(this); }

    // Alt+Up in the list closes it, as F4 and Alt+Down do in Qt's own list.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == view() && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if (key->key() == Qt::Key_Up && (key->modifiers() & Qt::AltModifier)) {
                hidePopup();
                return true;
            }
        }
        return QComboBox::eventFilter(watched, event);
    }

    void hidePopup() override
    {
        QComboBox::hidePopup();
        QTimer::singleShot(0, this, [this] {
            if (IsWindow(window_) && SendMessage(window_, CB_GETDROPPEDSTATE, 0, 0) && !view()->isVisible())
                SendMessage(window_, CB_SHOWDROPDOWN, FALSE, 0);
        });
    }

private:
    HWND window_;
};
} // namespace

ComboBoxPeer::ComboBoxPeer(HWND window, QWidget* parent) : WidgetPeer(window, new ModelComboBox(window, parent))
{
    QObject::connect(&Shown(), &QComboBox::activated, &Shown(), [window](int index) { UserPickItem(window, index); });
}

bool ComboBoxPeer::Press(QObject*, const QPointF&, UINT, bool)
{
    if (IsWindowEnabled(Window()) && GetFocus() != Window())
        SetFocus(Window());
    return false;
}

void ComboBoxPeer::ShowText(const QString& text)
{
    if (Shown().isEditable() && Shown().currentText() != text)
        Shown().setEditText(text);
}

void ComboBoxPeer::FollowState()
{
    QComboBox& combo = Shown();
    const int current = static_cast<int>(SendMessage(Window(), CB_GETCURSEL, 0, 0));
    if (combo.currentIndex() != current)
        combo.setCurrentIndex(current);
    // The list opens and closes as the model's does (F4, Alt+Down, a step file); a list Qt
    // opened on a press of its own stays as it is while the model's does not change.
    const bool dropped = SendMessage(Window(), CB_GETDROPPEDSTATE, 0, 0) != 0;
    if (dropped == modelDropped_)
        return;
    modelDropped_ = dropped;
    if (dropped && !combo.view()->isVisible() && combo.isVisible())
        combo.showPopup();
    else if (!dropped && combo.view()->isVisible())
        combo.hidePopup();
}

void ComboBoxPeer::FillItems() { FillFromModel(Shown(), Window(), CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT); }

// The model's height includes the drop list.
int ComboBoxPeer::ShownHeight(int height) const { return std::min(height, Shown().sizeHint().height()); }

UINT ComboBoxPeer::ColourMessage() const { return WM_CTLCOLOREDIT; }

ListBoxPeer::ListBoxPeer(HWND window, QWidget* parent) : WidgetPeer(window, new QListWidget(parent))
{
    Shown().viewport()->setMouseTracking(true);
}

bool ListBoxPeer::Press(QObject* watched, const QPointF& position, UINT modifiers, bool twice)
{
    const int row = Shown().indexAt(PointInViewport(Shown(), watched, position)).row();
    if (row >= 0 && !twice) {
        UserPickItem(Window(), row);
        return true;
    }
    return Peer::Press(watched, position, modifiers, twice);
}

void ListBoxPeer::FollowState()
{
    QListWidget& list = Shown();
    const int current = static_cast<int>(SendMessage(Window(), LB_GETCURSEL, 0, 0));
    if (list.currentRow() != current) {
        list.setCurrentRow(current);
        if (current < 0)
            list.clearSelection();
    }
}

void ListBoxPeer::FillItems() { FillFromModel(Shown(), Window(), LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT); }

UINT ListBoxPeer::ColourMessage() const { return WM_CTLCOLORLISTBOX; }
