/*
 * Sets up and undoes a window's modal run. The constructor notes the active window and disables an
 * enabled owner, and Run shows and activates the window and enters WindowSystem::RunModalLoop. The
 * destructor undoes each step even when the window has gone.
 */
#include "host/win/ModalWindow.h"

#include "host/win/WinStyles.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

#include <utility>

ModalWindowScope::ModalWindowScope(HWND window, HWND previousFocus, PutAway putAway)
    : window_(window), putAway_(std::move(putAway)), previousFocus_(previousFocus),
      previousActive_(::GetActiveWindow())
{
    owner_ = ::GetWindow(window_, GW_OWNER);
    // Only an owner that was enabled is disabled, so the destructor re-enables only what this
    // scope disabled.
    disabledOwner_ = owner_ && ::IsWindowEnabled(owner_);
    if (disabledOwner_)
        ::EnableWindow(owner_, FALSE);
}

ModalWindowScope::~ModalWindowScope()
{
    if (disabledOwner_ && ::IsWindow(owner_))
        ::EnableWindow(owner_, TRUE);
    // Activation is handed back only while the modal window still holds it.
    if (::IsWindow(window_) && ::GetActiveWindow() == window_)
        ::SetActiveWindow(::IsWindow(previousActive_) ? previousActive_ : nullptr);
    if (putAway_)
        putAway_(window_);
    if (::IsWindow(previousFocus_))
        ::SetFocus(previousFocus_);
}

int ModalWindowScope::Run(int cancelResult)
{
    ::ShowWindow(window_, SW_SHOW);
    ::SetActiveWindow(window_);
    return Windows().RunModalLoop(window_, cancelResult);
}

void ModalWindowScope::Destroy(HWND window) { ::DestroyWindow(window); }
