/*
 * Builds the Qt views of the model's edit windows: a read-only QLineEdit set up once from the
 * window's style bits, and a read-only QPlainTextEdit that takes a rich-edit view's format.
 * ShowText copies the model's text in only when it differs from what is shown. FollowState then
 * mirrors the model's caret and selection for the single-line edit, or its format for the
 * multi-line one.
 */
#include "host/qt/EditPeers.h"

#include "host/qt/RichEditPeer.h"
#include "host/win/WinMessages.h"
#include "host/win/WinStyles.h"
#include "host/win/WindowApi.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

EditPeer::EditPeer(HWND window, QWidget* parent) : WidgetPeer(window, new QLineEdit(parent))
{
    const DWORD style = Style();
    const auto exStyle = static_cast<DWORD>(GetWindowLong(window, GWL_EXSTYLE));
    QLineEdit& edit = Shown();
    edit.setReadOnly(true); // typing goes to the model, which sets the text
    // A frame for either the plain border bit or the sunken client edge.
    edit.setFrame((style & WS_BORDER) || (exStyle & WS_EX_CLIENTEDGE));
    if (style & ES_PASSWORD)
        edit.setEchoMode(QLineEdit::Password);
    // ES_RIGHT wins when both ES_RIGHT and ES_CENTER are set, and neither gives left alignment.
    edit.setAlignment((style & ES_RIGHT) ? Qt::AlignRight : (style & ES_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft);
}

void EditPeer::ShowText(const QString& text)
{
    if (Shown().text() != text)
        Shown().setText(text);
}

void EditPeer::FollowState()
{
    // The model's caret and selection, so that a long text shows where the caret is.
    QLineEdit& edit = Shown();
    const auto both = static_cast<DWORD>(SendMessage(Window(), EM_GETSEL, 0, 0));
    // EM_GETSEL packs the start in the low word and the end in the high word, and both are clamped
    // to the shown text; 0x00050002 gives start 2 and end 5, and with a 4-character text the end
    // becomes 4.
    const int start = std::min<int>(LOWORD(both), static_cast<int>(edit.text().size()));
    const int end = std::min<int>(HIWORD(both), static_cast<int>(edit.text().size()));
    if (start == end)
        edit.setCursorPosition(end);
    else if (edit.selectionStart() != start || edit.selectedText().size() != end - start)
        edit.setSelection(start, end - start);
}

UINT EditPeer::ColourMessage() const { return WM_CTLCOLOREDIT; }

MultiEditPeer::MultiEditPeer(HWND window, QWidget* parent) : WidgetPeer(window, new QPlainTextEdit(parent))
{
    Shown().setReadOnly(true);
    Shown().viewport()->setMouseTracking(true);
}

void MultiEditPeer::Attach(QWidget*) { FollowRichEditFormat(Window(), Shown()); }

void MultiEditPeer::ShowText(const QString& text)
{
    QString shown = text;
    // Line ends of \r\n become \n before the comparison, so a text that differs only in its line
    // ends is not set again.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (Shown().toPlainText() != shown)
        Shown().setPlainText(shown);
}

void MultiEditPeer::FollowState() { FollowRichEditFormat(Window(), Shown()); }

UINT MultiEditPeer::ColourMessage() const { return WM_CTLCOLOREDIT; }
