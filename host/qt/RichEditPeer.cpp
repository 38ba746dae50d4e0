/*
 * Gives the Qt text view of a rich-edit view's edit the view's layout. The view's formatting
 * rectangle becomes margins on the document's root frame: the left and top come straight from the
 * rectangle, and the right is what the rectangle leaves of the client area. The document's own
 * margin and the widget's frame are zeroed so these margins are the only inset. Lines wrap at the
 * widget's width.
 */
#include "host/qt/RichEditPeer.h"

#include "host/win/RichEditView.h"
#include "host/win/WinStyles.h"
#include "host/win/WindowApi.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>

void FollowRichEditFormat(HWND edit, QPlainTextEdit& shown)
{
    QPlainTextEdit* text = &shown;
    // Nothing changes unless the handle is a window that is the edit control of a rich-edit view.
    if (!IsWindow(edit))
        return;
    CRichEditView* view = RichEditViewOf(GetParent(edit));
    if (!view || view->GetEditCtrl().m_hWnd != edit)
        return;
    RECT format;
    view->GetFormatRect(&format);
    // A negative edge is clamped to zero, since frame margins cannot be negative.
    const int left = std::max<int>(0, format.left);
    const int top = std::max<int>(0, format.top);
    // The formatting rectangle lies in the client area; a scroll bar's strip is Qt's own.
    RECT client{};
    GetClientRect(edit, &client);
    // With a client area 300 wide and a format right edge at 290, the right margin is 10.
    const int right = std::max<int>(0, client.right - format.right);
    // A view made with WS_VSCROLL always shows its bar; any other view shows one only when the
    // text overflows.
    text->setVerticalScrollBarPolicy((GetWindowLong(edit, GWL_STYLE) & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text->setFrameShape(QFrame::NoFrame);
    text->document()->setDocumentMargin(0);
    // The margins are inside the text's background.
    QTextFrameFormat frame = text->document()->rootFrame()->frameFormat();
    // The frame format is set only when a margin differs, so an unchanged rectangle sets nothing.
    if (frame.leftMargin() != left || frame.rightMargin() != right || frame.topMargin() != top) {
        frame.setLeftMargin(left);
        frame.setRightMargin(right);
        frame.setTopMargin(top);
        text->document()->rootFrame()->setFrameFormat(frame);
    }
}
