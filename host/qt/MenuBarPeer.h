#pragma once
// The menu bar of a top-level frame: a QMenuBar built from the menu the model shows on the
// frame (GetMenu), with the items' texts, mnemonics and key texts. Before a popup opens the
// frame brings its items up to date (WM_INITMENUPOPUP: enabled, checked, text) and the popup
// is filled from them; choosing an item goes through host/win/UserInput as a user's menu
// choice, so the model routes the command. Keys are not Qt shortcuts: the model's frames
// translate their own accelerators.

#include "host/win/WinTypes.h"
#include "host/win/WinGdi.h"

#include <QMenuBar>

#include <string>
#include <vector>

class QMenu;

class MenuBarPeer : public QMenuBar {
public:
    MenuBarPeer(HWND frame, QWidget* parent);

    // The popup titles from the frame's menu bar (WindowChange::Menu): made again when the
    // frame shows another menu or other titles (never while a popup is filled or open), else
    // only their enabled states.
    void Rebuild();
    HWND Frame() const { return frame_; }

private:
    // The popup of the menu bar reached through `positions`, brought up to date by the frame.
    void FillPopup(QMenu& menu, const std::vector<int>& positions);

    // What the titles were made from: the menu, and each title's text.
    struct Made {
        HMENU menu = nullptr;
        std::vector<std::string> titles;
        bool operator==(const Made&) const = default;
    };
    static Made MadeFrom(HMENU menu);
    void MakeTitles(HMENU menu);

    HWND frame_;
    Made made_;
    bool rebuildQueued_ = false;
};

// A top-level frame's window: its menu bar along the top, and below it the client widget
// where the frame's child windows show at their positions.
bool IsTopLevelFrame(HWND window);
// Makes the menu bar and the client widget inside the frame's window; the client widget.
QWidget* MakeFrameClient(HWND frame, QWidget& window);
// The window takes the frame's rectangle with the menu bar above its client area.
void PlaceFrame(QWidget& window, QWidget& client, const RECT& rect);
// The frame's rectangle that the window shows (the inverse of PlaceFrame).
RECT FrameRectOf(QWidget& window);
// The frame's menu bar changed (WindowChange::Menu).
void FollowFrameMenu(QWidget& window, QWidget& client);
