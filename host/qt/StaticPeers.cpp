/*
 * Builds the two static peers. A text static is a QLabel whose alignment and wrapping come from
 * its style when it is made, and whose shown text follows the model with mnemonic marks dropped. A
 * picture static is a PictureWidget that reloads its image on each state follow.
 */
#include "host/qt/StaticPeers.h"

#include "host/qt/Picture.h"
#include "host/qt/Text.h"
#include "host/win/WinMessages.h"
#include "host/win/WinStyles.h"

#include <QLabel>

StaticPeer::StaticPeer(HWND window, QWidget* parent) : WidgetPeer(window, new QLabel(parent))
{
    const DWORD style = Style();
    const DWORD align = style & SS_TYPEMASK;
    // SS_CENTERIMAGE centres the text vertically; otherwise it sits at the top.
    Shown().setAlignment((align == SS_CENTER ? Qt::AlignHCenter : align == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft) |
                         ((style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop));
    // Only the left, centred and right text types wrap; any other type stays on one line.
    Shown().setWordWrap(align == SS_LEFT || align == SS_CENTER || align == SS_RIGHT);
}

void StaticPeer::ShowText(const QString& text)
{
    // With SS_NOPREFIX every ampersand is shown as it is.
    Shown().setText((Style() & SS_NOPREFIX) ? text : WithoutMnemonics(text));
}

UINT StaticPeer::ColourMessage() const { return WM_CTLCOLORSTATIC; }

PicturePeer::PicturePeer(HWND window, QWidget* parent) : WidgetPeer(window, new PictureWidget(window, parent)) {}

void PicturePeer::FollowState() { Shown().FollowImage(); }
