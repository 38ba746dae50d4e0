/*
 * Shows a CStatusBar as a row of sunken labels, one per model pane. Refresh rebuilds the labels
 * only when the pane count changes. On every call it copies each pane's text, converted from the
 * model's code page. The first pane stretches, and the rest are fixed to the width of the lock-key
 * texts.
 */
#include "host/qt/StatusBarPeer.h"

#include "host/qt/Text.h"
#include "host/win/ControlBars.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

StatusBarWidget::StatusBarWidget(HWND bar, QWidget* parent) : QFrame(parent), bar_(bar)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    // The constructor's Refresh builds the panes at once, provided the model bar already exists.
    Refresh();
}

void StatusBarWidget::Refresh()
{
    CStatusBar* bar = StatusBarOf(bar_);
    if (!bar)
        return;
    auto* row = static_cast<QHBoxLayout*>(layout());
    // Existing labels are reused while the pane count matches, so plain text updates don't rebuild
    // the row.
    if (static_cast<int>(panes_.size()) != bar->GetCount()) {
        for (QLabel* pane : panes_)
            delete pane;
        panes_.clear();
        // The key-lock panes are as wide as their longest text.
        const int lockWidth = QFontMetrics(font()).horizontalAdvance(QStringLiteral("SCRL")) + 12;
        for (int i = 0; i < bar->GetCount(); ++i) {
            auto* pane = new QLabel(this);
            pane->setFrameShape(QFrame::Panel);
            pane->setFrameShadow(QFrame::Sunken);
            pane->setContentsMargins(3, 0, 3, 0);
            if (i > 0) {
                pane->setFixedWidth(lockWidth);
                pane->setAlignment(Qt::AlignCenter);
            }
            // A stretch factor of 1 gives the first pane all the width the fixed panes leave.
            row->addWidget(pane, i == 0 ? 1 : 0);
            panes_.push_back(pane);
        }
    }
    for (int i = 0; i < bar->GetCount(); ++i) {
        const QString text = FromAnsi(bar->GetPaneText(i));
        // A label is only set when its text differs.
        if (panes_[static_cast<std::size_t>(i)]->text() != text)
            panes_[static_cast<std::size_t>(i)]->setText(text);
    }
}

StatusBarPeer::StatusBarPeer(HWND window, QWidget* parent) : WidgetPeer(window, new StatusBarWidget(window, parent)) {}

void StatusBarPeer::FollowState() { Shown().Refresh(); }
