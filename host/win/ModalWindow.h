#pragma once
// Running a window modally, the one routine behind CDialog::DoModal,
// CPropertySheet::DoModal and TForm::ShowModal. While the window runs its owner is disabled
// and the window is the active one. However the run ends (a result, the window destroyed
// by a handler, or an exception out of a handler) the owner is enabled again, the window
// that was active before is activated, the window is put away (destroyed or hidden, as the
// caller says) and the focus goes back to the window that had it.

#include "host/win/WinTypes.h"

#include <functional>

class ModalWindowScope {
public:
    // What becomes of the window after its run; called with the window, which may be gone.
    using PutAway = std::function<void(HWND)>;

    // Disables the window's owner (its GW_OWNER) when that is enabled. `previousFocus` is
    // the window that had the focus before the modal window was made.
    ModalWindowScope(HWND window, HWND previousFocus, PutAway putAway);
    ~ModalWindowScope();
    ModalWindowScope(const ModalWindowScope&) = delete;
    ModalWindowScope& operator=(const ModalWindowScope&) = delete;

    // Shows and activates the window and runs its modal loop (WindowSystem::RunModalLoop).
    int Run(int cancelResult);

    // The put-away of dialogs: DestroyWindow.
    static void Destroy(HWND window);

private:
    HWND window_;
    PutAway putAway_;
    HWND previousFocus_;
    HWND previousActive_;
    HWND owner_ = nullptr;
    bool disabledOwner_ = false;
};
