#pragma once
// Accelerator tables: keys that stand for commands. The message loop offers every key press
// to the windows from the focus up to its top-level window (CWnd::PreTranslateMessage); a
// frame translates it with its table (TranslateAccelerator), which sends WM_COMMAND with the
// command's id (HIWORD(wParam) 1) to the frame instead of the key reaching the focus.
//
// An accelerator resource (type RT_ACCELERATOR) is text, one key a line:
//   [ctrl] [shift] [alt] <key> <id>
// The key is a letter or digit, or a name: tab, enter, escape, space, back, delete, insert,
// left, right, up, down, home, end, pageup, pagedown, f1...f12. '#' starts a comment line.

#include "host/win/Module.h"
#include "host/win/WinTypes.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

inline const char* const RT_ACCELERATOR = MAKEINTRESOURCE(9);

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt = FVIRTKEY;
    WORD key = 0;
    WORD cmd = 0;
};

struct HACCEL__ {
    std::vector<ACCEL> entries;
};
using HACCEL = HACCEL__*;

class AcceleratorResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads an accelerator resource's text; throws AcceleratorResourceError naming the line.
std::vector<ACCEL> ParseAcceleratorResource(std::string_view text);
// The virtual key of a key name (as in the resource and the step language), or 0.
UINT VirtualKeyFromName(const std::string& name);

// The table of the module's resource, or null; it lives until DestroyAcceleratorTable.
HACCEL LoadAccelerators(HINSTANCE module, const char* name);
BOOL DestroyAcceleratorTable(HACCEL table);
// For a WM_KEYDOWN or WM_SYSKEYDOWN whose key, with the Ctrl, Shift and Alt keys held as
// they are now, is in the table: when the command is an item of the window's menu, the
// popup that holds it is brought up to date first (WM_INITMENUPOPUP), and a disabled item
// sends nothing; otherwise WM_COMMAND (HIWORD 1) goes to the window. TRUE when the key was
// one of the table's.
int TranslateAccelerator(HWND window, HACCEL table, MSG* message);

// An accelerator table that its object owns.
class AcceleratorTable {
public:
    AcceleratorTable() = default;
    ~AcceleratorTable() { Reset(nullptr); }
    AcceleratorTable(const AcceleratorTable&) = delete;
    AcceleratorTable& operator=(const AcceleratorTable&) = delete;

    // The program's resource of this id; FALSE (and no table) when it has none.
    BOOL Load(UINT resourceId);
    void Reset(HACCEL table);
    HACCEL Get() const { return table_; }

private:
    HACCEL table_ = nullptr;
};
