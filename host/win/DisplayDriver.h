#pragma once
// The seam between the window model and whatever shows it. The model tells the driver what
// happens to the windows and asks it for text sizes; a driver with a user feeds input back
// as messages. Nothing above host/win depends on which driver runs.

#include "host/win/MessageBoxRecord.h"
#include "host/win/WinGdi.h"
#include "host/win/WinTypes.h"

#include <optional>
#include <string>
#include <string_view>

enum class WindowChange {
    Text,        // window text
    Visibility,  // shown or hidden
    Enabled,     // enabled or disabled
    Position,    // moved or resized
    Font,        // WM_SETFONT
    Style,       // style bits changed
    Invalidated, // needs painting (content changed)
    Menu,        // the menu bar was set, or its items' texts or states changed
    Bar,         // a tool bar's buttons or a status bar's panes changed
    Activated,   // became the active window
    Items,       // items of a list, combo box or tree added, removed or changed
    Selection,   // the selected item (or the edit's selection) changed
    Stacking,    // moved to another place among its siblings (SetWindowPos)
};

// What a file dialog asks of the user (CFileDialog's settings).
struct FileDialogRequest {
    HWND owner = nullptr;
    bool open = true;
    std::string title;
    std::string fileName;
    // Pairs of description and pattern separated by '|', ended by "||".
    std::string filter;
    std::string defaultExtension;
};

class DisplayDriver {
public:
    virtual ~DisplayDriver() = default;
    // Whether this is the null driver (which AfxWinMain replaces by the chosen one).
    virtual bool IsNull() const { return false; }
    virtual void WindowCreated(HWND) {}
    virtual void WindowDestroyed(HWND) {}
    virtual void WindowChanged(HWND, WindowChange) {}
    // Width and height of a line of text in the given font.
    virtual SIZE TextExtent(const LOGFONT& font, std::string_view text) const = 0;
    // The screen's size in pixels (GetSystemMetrics SM_CXSCREEN, SM_CYSCREEN).
    virtual SIZE ScreenSize() const { return SIZE{1024, 768}; }
    // Whether a user can answer: false means a modal loop with no answerer cannot wait.
    virtual bool HasUser() const = 0;
    // Waits for the user's next input and turns it into messages; false when there will be
    // none (the modal loop then ends with its cancel result).
    virtual bool WaitForInput() { return false; }
    // Shows a message box to the user and returns the ID* answer; nothing when this driver
    // shows none (the box then takes its default button and is printed).
    virtual std::optional<int> ShowMessageBox(const MessageBoxRecord&) { return std::nullopt; }
    // Shows the desktop's file dialog: the chosen file's name as the file system has it
    // (UTF-8; the model turns it into its text and still checks it as the dialog's flags
    // ask), an empty text when the user cancelled, or nothing when this driver has no file
    // dialog (the model's own dialog runs then). The request's texts are the model's.
    virtual std::optional<std::string> ShowFileDialog(const FileDialogRequest&) { return std::nullopt; }
};
