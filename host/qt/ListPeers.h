#pragma once
// The peers of the "ComboBox" and "ListBox" classes: the model's items and current item in a
// QComboBox (Qt opens its list on a press; the pick comes back as the model's; the list also
// opens and closes as the model's does, from the keyboard) and a QListWidget (a click on an
// item is the model's pick).

#include "host/qt/Peer.h"

class QComboBox;
class QListWidget;

class ComboBoxPeer : public WidgetPeer<QComboBox> {
public:
    ComboBoxPeer(HWND window, QWidget* parent);
    // The box takes the focus, as the model's does on a press, and Qt opens the list; the pick
    // comes back as activated().
    bool Press(QObject*, const QPointF&, UINT, bool) override;
    bool TakesRelease() const override { return false; }

protected:
    void ShowText(const QString& text) override;
    void FollowState() override;
    void FillItems() override;
    int ShownHeight(int height) const override;
    UINT ColourMessage() const override;
    QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }

private:
    // The model's list open, as last followed.
    bool modelDropped_ = false;
};

class ListBoxPeer : public WidgetPeer<QListWidget> {
public:
    ListBoxPeer(HWND window, QWidget* parent);
    bool Press(QObject* watched, const QPointF& position, UINT modifiers, bool twice) override;

protected:
    void FollowState() override;
    void FillItems() override;
    UINT ColourMessage() const override;
    QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }
};
