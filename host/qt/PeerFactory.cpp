/*
 * Chooses and starts the peer of a model window. Choose first checks the window still exists, then
 * reads its style and class name and looks the name up in kClassPeers, where a control's maker may
 * also look at the style. Any other class goes to MakeWindow, which decides by the framework
 * object behind the window. MakePeer starts the peer only after it is fully built.
 */
#include "host/qt/PeerFactory.h"

#include "host/qt/ButtonPeers.h"
#include "host/qt/DocumentWindowPeer.h"
#include "host/qt/EditPeers.h"
#include "host/qt/GridWidget.h"
#include "host/qt/ListPeers.h"
#include "host/qt/ScrollBarPeer.h"
#include "host/qt/StaticPeers.h"
#include "host/qt/StatusBarPeer.h"
#include "host/qt/TabStrip.h"
#include "host/qt/ToolBarPeer.h"
#include "host/qt/ToolTipPeer.h"
#include "host/qt/TreePeer.h"
#include "host/qt/WindowPeers.h"
#include "host/win/BuiltInClasses.h"
#include "host/win/ControlBars.h"
#include "host/win/FrameWnd.h"
#include "host/win/ScrollView.h"
#include "host/win/ToolTip.h"
#include "host/win/WinStyles.h"
#include "host/win/WindowApi.h"

#include <string>

namespace {
using Maker = std::unique_ptr<Peer> (*)(HWND window, QWidget* parent, DWORD style);

// For kinds that the class name alone decides; the style is ignored.
template <class Kind> std::unique_ptr<Peer> Make(HWND window, QWidget* parent, DWORD)
{
    return std::make_unique<Kind>(window, parent);
}

std::unique_ptr<Peer> MakeStatic(HWND window, QWidget* parent, DWORD style)
{
    // Only the type bits count, so a bitmap or icon static gets a picture peer whatever its other
    // SS_ flags are.
    const DWORD type = style & SS_TYPEMASK;
    if (type == SS_BITMAP || type == SS_ICON)
        return std::make_unique<PicturePeer>(window, parent);
    return std::make_unique<StaticPeer>(window, parent);
}

std::unique_ptr<Peer> MakeButton(HWND window, QWidget* parent, DWORD style)
{
    // Only the type bits count; every type not listed, owner-drawn ones included, falls to a push
    // button.
    switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: return std::make_unique<CheckBoxPeer>(window, parent);
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return std::make_unique<RadioButtonPeer>(window, parent);
    case BS_GROUPBOX: return std::make_unique<GroupBoxPeer>(window, parent);
    default: return std::make_unique<PushButtonPeer>(window, parent);
    }
}

std::unique_ptr<Peer> MakeEdit(HWND window, QWidget* parent, DWORD style)
{
    if (style & ES_MULTILINE)
        return std::make_unique<MultiEditPeer>(window, parent);
    return std::make_unique<EditPeer>(window, parent);
}

// A tip is a window of its own; made as a child it is a plain window.
std::unique_ptr<Peer> MakeToolTip(HWND window, QWidget* parent, DWORD style)
{
    if (style & WS_CHILD)
        return std::make_unique<WindowPeer>(window, parent);
    return std::make_unique<ToolTipPeer>(window, parent);
}

// A dialog of its own on the desktop without a caption (a splash) draws its own border.
std::unique_ptr<Peer> MakeDialog(HWND window, QWidget* parent, DWORD style)
{
    // WS_CAPTION is two bits (WS_BORDER | WS_DLGFRAME), so a top-level dialog with only one of
    // them counts as captionless.
    if (!(style & WS_CHILD) && (style & WS_CAPTION) != WS_CAPTION)
        return std::make_unique<CaptionlessDialogPeer>(window, parent);
    return std::make_unique<DialogPeer>(window, parent);
}

// The windows of a class that is no control: what the framework object is decides.
std::unique_ptr<Peer> MakeWindow(HWND window, QWidget* parent, DWORD style)
{
    // The order matters: tool bars and status bars are tried first, and a window can match only
    // one maker. A frame must be top-level, a document window needs a parent widget, and a scroll
    // view needs WS_VSCROLL.
    if (ToolBarOf(window))
        return std::make_unique<ToolBarPeer>(window, parent);
    if (StatusBarOf(window))
        return std::make_unique<StatusBarPeer>(window, parent);
    if (!(style & WS_CHILD) && FrameOf(window))
        return std::make_unique<FramePeer>(window, parent);
    if (parent && DocumentWindowOf(window))
        return std::make_unique<DocumentWindowPeer>(window, parent);
    if ((style & WS_VSCROLL) && ScrollViewOf(window))
        return std::make_unique<ScrollViewPeer>(window, parent);
    return std::make_unique<WindowPeer>(window, parent);
}

struct ClassPeer {
    const char* className;
    Maker make;
};

// Entries are tried in order and the first one CompareClass accepts wins; both edit classes share
// one maker.
constexpr ClassPeer kClassPeers[] = {
    {"Static", MakeStatic},
    {"Button", MakeButton},
    {"Edit", MakeEdit},
    {"RichEdit20A", MakeEdit},
    {"ComboBox", Make<ComboBoxPeer>},
    {"ListBox", Make<ListBoxPeer>},
    {"SysTreeView32", Make<TreePeer>},
    {"MSFlexGrid", Make<GridPeer>},
    {"SysTabControl32", Make<TabStripPeer>},
    {CToolTipCtrl::ClassName, MakeToolTip},
    {kDialogClassName, MakeDialog},
};

std::unique_ptr<Peer> Choose(HWND window, QWidget* parent)
{
    if (!IsWindow(window))
        return std::make_unique<WindowPeer>(window, parent);
    const auto style = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
    // When GetClassName fails and returns 0, the table is skipped and MakeWindow decides from the
    // style and framework object alone.
    char name[256];
    if (GetClassName(window, name, static_cast<int>(sizeof name)) > 0)
        for (const ClassPeer& entry : kClassPeers)
            if (CompareClass(name, entry.className))
                return entry.make(window, parent, style);
    return MakeWindow(window, parent, style);
}
} // namespace

std::unique_ptr<Peer> MakePeer(HWND window, QWidget* parent)
{
    std::unique_ptr<Peer> peer = Choose(window, parent);
    // Start runs after construction because it calls virtuals (Attach, FollowsDesktopPlace,
    // ShowText). Inside the constructor these would not yet reach the kind's overrides.
    peer->Start(parent);
    return peer;
}
