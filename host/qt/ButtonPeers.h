#pragma once
// The peers of the "Button" class, one per button style: a push button (QPushButton), a check
// box (QCheckBox, also three-state), a radio button (QRadioButton) and a group box
// (QGroupBox, a frame around its siblings that stays below them and never paints its inside).

#include "host/qt/Peer.h"

#include <QAbstractButton>

class QCheckBox;
class QGroupBox;
class QPushButton;

class PushButtonPeer : public WidgetPeer<QPushButton> {
public:
    PushButtonPeer(HWND window, QWidget* parent);

protected:
    void ShowText(const QString& text) override;
    UINT ColourMessage() const override;
    QPalette::ColorRole BackgroundRole() const override { return QPalette::Button; }
};

// A check box or a radio button: a mark the model checks.
class CheckMarkPeer : public WidgetPeer<QAbstractButton> {
protected:
    CheckMarkPeer(HWND window, QAbstractButton* button) : WidgetPeer(window, button) {}
    void ShowText(const QString& text) override;
    void FollowState() override;
    UINT ColourMessage() const override;
    // Shows the model's check (BST_*).
    virtual void ShowCheck(LRESULT check);
};

class CheckBoxPeer : public CheckMarkPeer {
public:
    CheckBoxPeer(HWND window, QWidget* parent);

protected:
    void ShowCheck(LRESULT check) override;

private:
    CheckBoxPeer(HWND window, QCheckBox* box);
    QCheckBox* box_;
};

class RadioButtonPeer : public CheckMarkPeer {
public:
    RadioButtonPeer(HWND window, QWidget* parent);
};

class GroupBoxPeer : public WidgetPeer<QGroupBox> {
public:
    GroupBoxPeer(HWND window, QWidget* parent);

protected:
    void ShowText(const QString& text) override;
    UINT ColourMessage() const override;
    bool PaintsBrush() const override { return false; }
};
