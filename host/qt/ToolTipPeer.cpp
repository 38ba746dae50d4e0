#include "host/qt/ToolTipPeer.h"

#include "host/qt/PeerInput.h"
#include "host/qt/Text.h"
#include "host/win/BuiltInClasses.h"
#include "host/win/ToolTip.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowFacts.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace {
constexpr const char* kTextName = "hostqtTipText";
}

bool IsToolTip(HWND window)
{
    char name[256];
    return GetClassName(window, name, static_cast<int>(sizeof name)) > 0 && CompareClass(name, CToolTipCtrl::ClassName);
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
    auto* text = widget.findChild<QLabel*>(QString::fromLatin1(kTextName), Qt::FindDirectChildrenOnly);
    if (!IsWindow(window) || !text)
        return;
    text->setText(FromAnsi(WindowTextOf(window)));
    widget.resize(widget.sizeHint());
    // The model's screen coordinates as the owner's client widget shows them.
    const RECT rect = WindowPlaceOf(window);
    QPoint place(rect.left, rect.top);
    const HWND owner = GetParent(window);
    if (QWidget* ownerWindow = widget.parentWidget(); IsWindow(owner) && ownerWindow) {
        QWidget* client = ownerWindow->findChild<QWidget*>(QString::fromLatin1(kClientName), Qt::FindDirectChildrenOnly);
        const QPoint origin = (client ? client : ownerWindow)->mapToGlobal(QPoint(0, 0));
        const RECT ownerRect = WindowPlaceOf(owner);
        place += origin - QPoint(ownerRect.left, ownerRect.top);
    }
    widget.move(place);
}
