#pragma once
// The widget peer of one model window: the Qt widget that shows it and how it follows the
// window. MakePeer (PeerFactory.h) chooses the peer's class once, from the window's class,
// style and the framework object it is; each class makes its own widget and answers for its
// own contents. Geometry, visibility, enabling and the font follow at once; contents (text,
// check state, items, selection, colours) when Refresh runs.
//
// The peers, by family:
//   WindowPeers.*         plain windows (views, splitters, bars' hosts), dialogs and pages,
//                         top-level frames with their menu bars
//   DocumentWindowPeer.*  the document windows of a main window
//   ScrollBarPeer.*       a scroll view with its vertical bar
//   ToolTipPeer.*         a tool tip
//   ButtonPeers.*         push buttons, check boxes, radio buttons, group boxes
//   StaticPeers.*         text statics and picture statics
//   EditPeers.*           single-line and multi-line edits
//   ListPeers.*           combo boxes and list boxes
//   TreePeer.*            the tree control
//   GridWidget.*          the grid control
//   TabStrip.*            the tab strip
//   ToolBarPeer.*, StatusBarPeer.*  the control bars

#include "host/win/WinTypes.h"

#include <QColor>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class WindowPlacement;

// The colours a window's parent answers for it (WM_CTLCOLOR*): the brush is the background,
// the device context's text colour the text's.
struct PeerColours {
    std::optional<QColor> text;
    std::optional<QColor> background;
};

// Where a window's colours come from. Text and background always come from the same place:
// the model's colours where the model paints (a window's face, the colours a control's parent
// answers, the grid's cells, the help pane), the desktop's palette where the model paints
// nothing (the menu bar and menus, the tree, the control bars, tips, message boxes, file
// dialogs, the help viewer), so that a dark desktop theme never writes its light text on the
// model's light grounds.
//
// The model's system colours for a window's face and text (COLOR_BTNFACE, COLOR_BTNTEXT), an
// edit's ground and text (COLOR_WINDOW, COLOR_WINDOWTEXT) and a disabled control's text
// (COLOR_GRAYTEXT), only those set: the rest (selection, tips, links, the style's shades)
// a widget takes from the desktop's.
QPalette ModelPalette();
// The desktop's palette, every colour of it set, so that a widget takes none of its
// parent's.
QPalette DesktopPalette();

class Peer {
public:
    virtual ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    HWND Window() const { return window_; }
    QWidget* Widget() const { return widget_; }
    // Where the peers of the window's children go: below the menu bar of a frame, otherwise
    // the widget itself.
    virtual QWidget* Client() const { return widget_; }

    virtual void FollowGeometry();
    virtual void FollowVisibility();
    void FollowEnabled();
    void FollowFont();
    // The window's text: a top-level window's title, and what the kind shows of it.
    void FollowText();
    // The menu bar of a top-level frame (WindowChange::Menu); the place the desktop shows
    // then is the driver's own.
    virtual void FollowMenu();
    // Text, check state, selection and colours.
    void Refresh();
    // Every item again (lists, combo boxes, trees, tabs), then Refresh.
    void RefreshItems();
    // The colours asked of the parent with the window's WM_CTLCOLOR* message.
    virtual PeerColours AskColours() const;

    // A person's press of the left button at `position` of `watched` (a widget inside the
    // peer), the window already activated: the model's click at that point, or the kind's
    // own pick. False leaves the press to Qt.
    virtual bool Press(QObject* watched, const QPointF& position, UINT modifiers, bool twice);
    // Whether the release of a button stays with the model (Qt's own popups take theirs).
    virtual bool TakesRelease() const { return true; }

protected:
    // The peer of `window` shown by `widget` (made by the kind as a child of the parent the
    // factory gives it).
    Peer(HWND window, QWidget* widget);

    // Made by the factory once the peer is complete: the widget as a window of its own or a
    // child, the kind's own parts (Attach), its place, enabling and text.
    void Start(QWidget* parent);
    friend std::unique_ptr<Peer> MakePeer(HWND window, QWidget* parent);

    // The kind's parts besides its widget (a frame's menu bar, a view's scroll bar...).
    virtual void Attach(QWidget* /*parent*/) {}
    // Whether a top-level peer follows the desktop's moves and resizes (WindowPlacement.h).
    virtual bool FollowsDesktopPlace() const { return true; }
    // What the kind shows of the window's text.
    virtual void ShowText(const QString& /*text*/) {}
    // The kind's state besides its text: checks, current item, caret, image, bars.
    virtual void FollowState() {}
    // The kind's items again.
    virtual void FillItems() {}
    // The height the widget takes of the model's (a combo box's includes its drop list).
    virtual int ShownHeight(int height) const { return height; }
    // The WM_CTLCOLOR* message the parent is asked with (0: none), and the palette role its
    // brush colours.
    virtual UINT ColourMessage() const { return 0; }
    virtual QPalette::ColorRole BackgroundRole() const { return QPalette::Window; }
    // The colours the widget sets of its own before those its parent answers (the rest it
    // takes from the widget it lies in): none for a child, the model's for a window of its
    // own, every colour of the desktop's for a kind the model paints nothing of.
    virtual QPalette BasePalette() const;
    // Whether the widget paints its brush (a group box never paints its inside).
    virtual bool PaintsBrush() const { return true; }

    // The widget at the model's place: through the desktop's placement for a top-level one.
    void Place(const QRect& place);
    WindowPlacement* Placement() const;
    bool TopLevel() const { return topLevel_; }
    DWORD Style() const;

private:
    void ApplyColours(const PeerColours& colours);

    HWND window_;
    QPointer<QWidget> widget_;
    // The colours the widget was given of its own (ApplyColours).
    QPalette applied_;
    // A top-level window's place as the desktop changes it (WindowPlacement.h).
    QPointer<WindowPlacement> placement_;
    bool topLevel_;
};

// A peer of a kind that knows its widget's class.
template <class W> class WidgetPeer : public Peer {
protected:
    WidgetPeer(HWND window, W* widget) : Peer(window, widget), shown_(widget) {}
    // The kind's widget (only used while the peer's widget lives: Peer calls the kind's
    // handlers only then).
    W& Shown() const { return *shown_; }

private:
    W* shown_;
};

// Whether the widget is a peer that lies below its siblings and only frames them (a group
// box): the stacking leaves it at the bottom, and it is no sibling that a brush lies over.
bool StaysBelowSiblings(const QWidget& widget);
// Marks the widget as one that stays below its siblings.
void KeepBelowSiblings(QWidget& widget);

QColor FromColorRef(COLORREF colour);
