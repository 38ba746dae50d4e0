#pragma once
// The widget peer of one model window: which Qt widget shows it (by its class and style),
// and how the peer follows the window. Geometry, visibility, enabling and the font follow
// at once; contents (text, check state, items, selection, colours) when Refresh runs.

#include "host/win/WinTypes.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <optional>

class WindowPlacement;

enum class PeerKind {
    Window,     // frames, views, dialogs, splitters, pages: a plain widget
    Static,     // QLabel
    PushButton, // QPushButton
    CheckBox,   // QCheckBox
    RadioButton,
    GroupBox,
    Edit,       // QLineEdit (text set by the model only)
    MultiEdit,  // QPlainTextEdit (read-only for Qt: the model edits)
    ComboBox,
    ListBox,    // QListWidget
    Tree,       // QTreeWidget
    Grid,       // GridWidget
    Tabs,       // TabStripWidget
    Picture,    // PictureWidget (SS_BITMAP, SS_ICON)
    ToolBar,    // ToolBarPeer
    StatusBar,  // StatusBarPeer
};

// The colours a window's parent answers for it (WM_CTLCOLOR*): the brush is the background.
struct PeerColours {
    std::optional<QColor> text;
    std::optional<QColor> background;
};

class Peer {
public:
    // Makes the widget for the window, as a child of `parent` (null for a top-level one
    // without owner; a top-level window with an owner is a window of its own over it).
    Peer(HWND window, QWidget* parent);
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    HWND Window() const { return window_; }
    PeerKind Kind() const { return kind_; }
    QWidget* Widget() const { return widget_; }
    // Where the peers of the window's children go: below the menu bar of a frame (MenuBarPeer.h),
    // otherwise the widget itself.
    QWidget* Client() const { return client_ ? client_.data() : widget_.data(); }

    void FollowGeometry();
    void FollowVisibility();
    void FollowEnabled();
    void FollowFont();
    void FollowText();
    // The menu bar of a top-level frame (WindowChange::Menu).
    void FollowMenu();
    // Text, check state, selection and colours.
    void Refresh();
    // Every item again (lists, combo boxes, trees, tabs).
    void RefreshItems();
    // The colours asked of the parent with the window's WM_CTLCOLOR* message.
    PeerColours AskColours() const;

    static PeerKind KindOf(HWND window);

private:
    void ApplyColours(const PeerColours& colours);

    HWND window_;
    PeerKind kind_;
    QPointer<QWidget> widget_;
    QPointer<QWidget> client_;
    // The sub-window that holds a document window's widget (DocumentWindowPeer.h).
    QPointer<QWidget> subWindow_;
    // A top-level window's place as the desktop changes it (WindowPlacement.h).
    QPointer<WindowPlacement> placement_;
    bool topLevel_;
    // A tool tip: a tip window that writes its text (ToolTipPeer.h).
    bool toolTip_ = false;
};

COLORREF ToColorRef(const QColor& colour);
QColor FromColorRef(COLORREF colour);
