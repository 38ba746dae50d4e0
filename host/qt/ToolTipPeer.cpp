#include "host/qt/ToolTipPeer.h"

#include "host/qt/PeerInput.h"
#include "host/qt/Text.h"
#include "host/win/BuiltInClasses.h"
#include "host/win/ToolTip.h"
#include "host/win/WindowSystem.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace {
constexpr const char* kTextName = "hostqtTipText";
}

bool IsToolTip(HWND window)
{
    const WindowState* state = Windows().Find(window);
    return state && CompareClass(state->windowClass->name, CToolTipCtrl::ClassName);
}

void MakeToolTip(QWidget& widget)
{
    widget.setWindowFlags(Qt::ToolTip);
    widget.setAttribute(Qt::WA_ShowWithoutActivating);
    widget.setAttribute(Qt::WA_TransparentForMouseEvents);
    widget.setFocusPolicy(Qt::NoFocus);
    auto* text = new QLabel(&widget);
    text->setObjectName(QString::fromLatin1(kTextName));
    text->setForegroundRole(QPalette::ToolTipText);
    text->setBackgroundRole(QPalette::ToolTipBase);
    text->setAutoFillBackground(true);
    text->setFrameShape(QFrame::Box);
    text->setMargin(2);
    auto* layout = new QVBoxLayout(&widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text);
}

void FollowToolTip(HWND window, QWidget& widget)
{
    const WindowState* state = Windows().Find(window);
    auto* text = widget.findChild<QLabel*>(QString::fromLatin1(kTextName), Qt::FindDirectChildrenOnly);
    if (!state || !text)
        return;
    text->setText(FromAnsi(state->text));
    widget.resize(widget.sizeHint());
    // The model's screen coordinates as the owner's client widget shows them.
    QPoint place(state->rect.left, state->rect.top);
    const WindowState* owner = Windows().Find(state->parent);
    if (QWidget* ownerWindow = widget.parentWidget(); owner && ownerWindow) {
        QWidget* client = ownerWindow->findChild<QWidget*>(QString::fromLatin1(kClientName), Qt::FindDirectChildrenOnly);
        const QPoint origin = (client ? client : ownerWindow)->mapToGlobal(QPoint(0, 0));
        place += origin - QPoint(owner->rect.left, owner->rect.top);
    }
    widget.move(place);
}
