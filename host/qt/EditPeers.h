#pragma once
// The peers of the "Edit" and "RichEdit20A" classes: a single-line edit (QLineEdit, framed,
// aligned and hidden as its style says, showing the model's caret and selection) and a
// multi-line one (QPlainTextEdit, in a rich-edit view's format: RichEditPeer.h). Both are
// read-only for Qt: typing goes to the model, which sets the text.

#include "host/qt/Peer.h"

class QLineEdit;
class QPlainTextEdit;

class EditPeer : public WidgetPeer<QLineEdit> {
public:
    EditPeer(HWND window, QWidget* parent);

protected:
    void ShowText(const QString& text) override;
    void FollowState() override;
    UINT ColourMessage() const override;
    QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }
};

class MultiEditPeer : public WidgetPeer<QPlainTextEdit> {
public:
    MultiEditPeer(HWND window, QWidget* parent);

protected:
    void Attach(QWidget* parent) override;
    void ShowText(const QString& text) override;
    void FollowState() override;
    UINT ColourMessage() const override;
    QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }
};
