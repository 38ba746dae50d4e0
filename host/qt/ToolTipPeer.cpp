/*
 * Turns the peer widget into a tip window holding a boxed label and places it after the model.
 * Attach must run first, since FollowGeometry does nothing until the label exists. ShowText and
 * FollowGeometry both reread the model's window text, size the tip to it and move it.
 */
#include "host/qt/ToolTipPeer.h"

#include "host/qt/PeerInput.h"
#include "host/qt/Text.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowFacts.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

void ToolTipPeer::Attach(QWidget*)
{
    QWidget& widget = *Widget();
    widget.setWindowFlags(Qt::ToolTip);
    widget.setAttribute(Qt::WA_ShowWithoutActivating);
    widget.setAttribute(Qt::WA_TransparentForMouseEvents);
    widget.setFocusPolicy(Qt::NoFocus);
    text_ = new QLabel(&widget);
    text_->setForegroundRole(QPalette::ToolTipText);
    text_->setBackgroundRole(QPalette::ToolTipBase);
    text_->setAutoFillBackground(true);
    text_->setFrameShape(QFrame::Box);
    text_->setMargin(2);
    auto* layout = new QVBoxLayout(&widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
}

// The given text is unused; FollowGeometry reads the model's window text again.
void ToolTipPeer::ShowText(const QString&) { FollowGeometry(); }

void ToolTipPeer::FollowGeometry()
{
    QWidget* widget = Widget();
    if (!widget || !text_ || !IsWindow(Window()))
        return;
    text_->setText(FromAnsi(WindowTextOf(Window())));
    widget->resize(widget->sizeHint());
    // The model's screen coordinates as the owner's client widget shows them.
    const RECT rect = WindowPlaceOf(Window());
    QPoint place(rect.left, rect.top);
    const HWND owner = GetParent(Window());
    if (QWidget* ownerWindow = widget->parentWidget(); IsWindow(owner) && ownerWindow) {
        QWidget* client = ownerWindow->findChild<QWidget*>(QString::fromLatin1(kClientName), Qt::FindDirectChildrenOnly);
        const QPoint origin = (client ? client : ownerWindow)->mapToGlobal(QPoint(0, 0));
        const RECT ownerRect = WindowPlaceOf(owner);
        // Shifts from the model's coordinates to the desktop's. For example, an owner at (100,100)
        // whose client widget lies at (100,130) on the desktop moves the tip down by 30.
        place += origin - QPoint(ownerRect.left, ownerRect.top);
    }
    widget->move(place);
}
