/*
 * Gives each button style its Qt widget and keeps that widget in step with the model's window:
 * every peer shows the window's text and names the colour message the model gets for it. Check
 * boxes and radio buttons also copy the model's check into their widget. A check box alone can
 * show BST_INDETERMINATE as partly checked.
 */
#include "host/qt/ButtonPeers.h"

#include "host/qt/Text.h"
#include "host/win/WinMessages.h"
#include "host/win/WindowApi.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

PushButtonPeer::PushButtonPeer(HWND window, QWidget* parent) : WidgetPeer(window, new QPushButton(parent)) {}

void PushButtonPeer::ShowText(const QString& text) { Shown().setText(text); }

UINT PushButtonPeer::ColourMessage() const { return WM_CTLCOLORBTN; }

void CheckMarkPeer::ShowText(const QString& text) { Shown().setText(text); }

UINT CheckMarkPeer::ColourMessage() const { return WM_CTLCOLORSTATIC; }

// The model's window is asked for its check with BM_GETCHECK, and the answer goes through the
// virtual ShowCheck so that a check box can handle the third state.
void CheckMarkPeer::FollowState() { ShowCheck(SendMessage(Window(), BM_GETCHECK, 0, 0)); }

// Any value but BST_CHECKED shows unchecked, including BST_INDETERMINATE on a radio button.
void CheckMarkPeer::ShowCheck(LRESULT check) { Shown().setChecked(check == BST_CHECKED); }

CheckBoxPeer::CheckBoxPeer(HWND window, QWidget* parent) : CheckBoxPeer(window, new QCheckBox(parent)) {}

// The delegating constructor lets one new QCheckBox serve both as the base's widget and as box_,
// which setCheckState needs.
CheckBoxPeer::CheckBoxPeer(HWND window, QCheckBox* box) : CheckMarkPeer(window, box), box_(box) {}

void CheckBoxPeer::ShowCheck(LRESULT check)
{
    if (check == BST_INDETERMINATE)
        box_->setCheckState(Qt::PartiallyChecked);
    else
        CheckMarkPeer::ShowCheck(check);
}

RadioButtonPeer::RadioButtonPeer(HWND window, QWidget* parent) : CheckMarkPeer(window, new QRadioButton(parent)) {}

GroupBoxPeer::GroupBoxPeer(HWND window, QWidget* parent) : WidgetPeer(window, new QGroupBox(parent))
{
    Shown().lower(); // a frame around its siblings, never over them
    KeepBelowSiblings(Shown());
}

void GroupBoxPeer::ShowText(const QString& text) { Shown().setTitle(WithoutMnemonics(text)); }

UINT GroupBoxPeer::ColourMessage() const { return WM_CTLCOLORSTATIC; }
