#pragma once
// The display driver on Qt 6 Widgets. Every model window gets a widget peer (Peer.h) that
// follows the window's changes; the peers' contents (texts, items, checks, colours) are
// brought up to date in one pass before Qt paints, so that a program that fills a list of
// thousands of items is not slowed down item by item. A person's input on the peers becomes
// the model's messages through host/win/UserInput (PeerInput.h), so focus, tab order,
// accelerators and the controls' own rules stay the model's. Message boxes and file dialogs
// are Qt's own dialogs. The driver sets the numeric locale back to "C" that Qt's application
// object took from the environment, so that every number the program writes or reads has a
// decimal point, whatever the user's locale.

#include "host/win/DisplayDriver.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

class ClipboardStore;
class HelpViewer;
class Peer;
class PeerInput;

class QtDisplayDriver : public DisplayDriver {
public:
    // Needs a QApplication (MakeQtDisplayDriver makes one).
    QtDisplayDriver();
    ~QtDisplayDriver() override;

    void WindowCreated(HWND window) override;
    void WindowDestroyed(HWND window) override;
    void WindowChanged(HWND window, WindowChange change) override;
    SIZE TextExtent(const LOGFONT& font, std::string_view text) const override;
    bool HasUser() const override { return true; }
    SIZE ScreenSize() const override;
    bool WaitForInput() override;
    std::optional<int> ShowMessageBox(const MessageBoxRecord& box) override;
    std::optional<std::string> ShowFileDialog(const FileDialogRequest& request) override;

    // The peer of a window (null for none).
    Peer* PeerFor(HWND window) const;
    // The widget that shows a window (null for none), and the window a widget shows.
    QWidget* PeerOf(HWND window) const;
    HWND WindowOf(const QWidget* widget) const;
    // Brings every peer whose window changed up to date (done before each wait for input).
    void Refresh();
    // Activates the peer of the model's active window once it shows, and gives the Qt focus
    // to the peer of the model's focus window once that shows (it becomes its window's focus
    // widget, so Qt gives it the focus when the window is activated), with the focus frame
    // drawn.
    void FollowFocus();

private:
    void MarkDirty(Peer& peer);

    std::unordered_map<HWND, std::unique_ptr<Peer>> peers_;
    std::unordered_map<const QWidget*, HWND> windows_;
    std::unordered_set<HWND> dirty_;
    std::unordered_set<HWND> itemsDirty_;
    std::unique_ptr<PeerInput> input_;
    // Answers the programs' help requests (HtmlHelp) while the driver is installed.
    std::unique_ptr<HelpViewer> helpViewer_;
    // The desktop's clipboard that the driver gave the model (it takes it back at the end
    // unless another one replaced it meanwhile).
    const ClipboardStore* clipboard_ = nullptr;
    bool refreshQueued_ = false;
    HWND focused_ = nullptr;
    // The active window whose peer was last asked to be activated.
    HWND activated_ = nullptr;
};

// Makes the QApplication when there is none (Qt's platforms from QT_QPA_PLATFORM, else the
// desktop's, PlatformChoice.h; named after the program) and the driver; null when no display
// can be opened, and then `why` (when given) says what could not be opened and why: "the
// display :9 (DISPLAY): " and what Qt said about it.
std::unique_ptr<QtDisplayDriver> MakeQtDisplayDriver(std::string* why = nullptr);

// The entry point that host/win's DriverChoice looks up.
extern "C" DisplayDriver* HostQtMakeDisplayDriver(std::string* why);
