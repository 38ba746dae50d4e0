#pragma once
// The process's window model: the windows, the posted-message queue, the keyboard focus,
// the clock and its timers, registered messages, window classes, the display driver, the
// answerers that play the user, and the beep listener. There is one instance
// (Windows()); Reset() returns it to its start so that tests begin from nothing.
//
// The class is split by topic:
//   WindowSystem.cpp       creation, destruction, dispatch, classes, registered messages
//   WindowSystemQueue.cpp  posted messages, draining, painting, the clock and timers
//   WindowSystemFocus.cpp  focus, visibility, tab order
//   ModalLoop.cpp          modal loops and the answerer stack

#include "host/win/BeepListener.h"
#include "host/win/WindowState.h"
#include "host/win/WinTypes.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ClipboardStore;
class DisplayDriver;
class UserAnswerer;
class StepAnswerer;

class WindowSystem {
public:
    static WindowSystem& Instance();

    // Forgets every window (without messages: their objects are detached), posted message,
    // timer and answerer loaded from the step file; the clock returns to 0 and the null
    // driver comes back. Registered message numbers and window classes stay, since programs
    // keep them from static initialisation, and so does the beep listener, which belongs to
    // whoever attached it.
    void Reset();

    // Windows.
    HWND Create(CWnd* object, DWORD exStyle, const char* className, const char* text, DWORD style,
                const RECT& rect, HWND parent, int id, void* createParams);
    bool Destroy(HWND window);
    // Destroys every window there is, each top-level window with its children and the
    // windows it owns (the end of a program's windows: nothing is left for the display
    // driver to show).
    void DestroyAllWindows();
    // The state of a window that exists (also while it is being destroyed); null otherwise.
    WindowState* Find(HWND window);
    // Every window that exists, in creation order.
    std::vector<HWND> AllWindows() const;
    void Attach(HWND window, CWnd* object);
    void Detach(HWND window);
    CWnd* ObjectOf(HWND window);

    // Messages. A message that a modal loop handles first (a posted message, the user's
    // input, a step; not one sent while another is being handled) starts a command: when it
    // runs out of memory (std::bad_alloc), the command ends there, the user is told
    // (OutOfMemory.h), the message answers 0, and the loop goes on.
    LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT CallClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The message being handled for `window` at the innermost level, if any.
    const MSG* CurrentMessage(HWND window) const;
    bool Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Handles every posted message (also those posted meanwhile), then paints the windows
    // that need it. Returns the number of messages handled.
    int DrainMessages();
    std::size_t PostedCount() const { return queue_.size(); }
    // Sends WM_COMMAND with the control's id and `code` to the control's parent.
    void NotifyParent(HWND control, WORD code);
    UINT RegisterMessage(const std::string& name);
    void RegisterClass(WindowClass windowClass);
    const WindowClass* FindClass(const std::string& name) const;

    // Painting.
    void Invalidate(HWND window);
    void Paint(HWND window);

    // Focus, activation, visibility and tab order.
    HWND Focus() const { return focus_; }
    HWND SetFocus(HWND window);
    // The active top-level window. Activating another (a child's top-level window counts)
    // sends WM_ACTIVATE with WA_INACTIVE (lParam: the new one) to the old, then WA_ACTIVE
    // (lParam: the old one) to the new, and tells the driver. Returns the old one.
    HWND Active() const { return active_; }
    HWND SetActive(HWND window);
    bool Show(HWND window, bool show);
    bool Enable(HWND window, bool enable);
    bool IsAncestor(HWND ancestor, HWND window);
    // The tab stop after (before) `control` among the windows of `dialog`, wrapping; the
    // controls of a child that is a control parent (WS_EX_CONTROLPARENT: a property sheet's
    // page) stand in its place. `control` itself when no other can take the focus.
    HWND NextTabItem(HWND dialog, HWND control, bool previous);
    // The window whose tab order a child of `window` belongs to: `window`, or the outermost
    // window above it that holds it as a control parent.
    HWND TabRoot(HWND window);

    // Clock and timers.
    DWORD TickCount() const { return static_cast<DWORD>(clock_); }
    // Moves the clock on; every timer that falls due posts WM_TIMER (one at a time per
    // timer: a WM_TIMER still in the queue is not posted again).
    void AdvanceClock(DWORD milliseconds);
    UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT interval);
    // Milliseconds until the next timer falls due (0 when one is due), or -1 with no timer.
    long long UntilNextTimer() const;
    // While a person drives the program the clock follows real time: FollowRealTime starts
    // it from now, and each SyncClock moves the clock on by the real time gone since.
    void FollowRealTime(bool follow);
    void SyncClock();
    bool KillTimer(HWND window, UINT_PTR id);

    // Keyboard state that the simulated user holds while a step runs (VK_SHIFT, VK_CONTROL,
    // VK_MENU).
    bool KeyDown(UINT virtualKey) const;
    void SetKeyDown(UINT virtualKey, bool down);
    // The window the mouse is over (null: none of the model's), as the user's input moves it.
    HWND MouseWindow() const { return mouseWindow_; }
    void SetMouseWindow(HWND window) { mouseWindow_ = window; }
    // The toggle keys (caps, num and scroll lock): each press flips the state.
    bool KeyToggled(UINT virtualKey) const;
    void ToggleKey(UINT virtualKey);

    // The program is idle (the modal loop has handled every message): each visible top-level
    // window gets WM_IDLEUPDATECMDUI, so that frames bring their bars up to date.
    void IdleUpdate();

    // The clipboard's store (host/win/Clipboard.h): in memory unless one was set.
    ClipboardStore& Clipboard();
    void SetClipboard(std::unique_ptr<ClipboardStore> store);

    // The display driver (the null driver unless one was set).
    DisplayDriver& Driver();
    void SetDriver(std::unique_ptr<DisplayDriver> driver);

    // Answerers: the innermost installed one; when none is installed, the one read from the
    // step file that HOSTWIN_STEPS names (read on first use), or none.
    UserAnswerer* Answerer();
    void PushAnswerer(UserAnswerer* answerer);
    void RemoveAnswerer(UserAnswerer* answerer);

    // Modal loops (ModalLoop.cpp).
    int RunModalLoop(HWND window, int cancelResult);
    void EndModalLoop(HWND window, int result);
    // The window of the innermost running modal loop, or null.
    HWND ModalWindow() const;

    // A beep (frequency, duration): nothing is heard; the beep listener, if one is attached,
    // is told (BeepListener.h).
    void Beep(DWORD frequency, DWORD duration)
    {
        if (beepListener_ != nullptr)
            beepListener_->OnBeep(frequency, duration);
    }
    void SetBeepListener(BeepListener* listener) { beepListener_ = listener; }
    BeepListener* GetBeepListener() const { return beepListener_; }

private:
    WindowSystem();
    ~WindowSystem();
    struct Timer {
        HWND window;
        UINT_PTR id;
        UINT interval;
        std::uint64_t due;
    };
    class DispatchScope;
    LRESULT Dispatch(WindowState& state, const MSG& message);
    // Whether a message sent now starts a command: a modal loop runs, and no message is being
    // handled inside it.
    bool StartsCommand() const { return !loopDepths_.empty() && dispatchDepth_ == loopDepths_.back(); }
    void ReleaseGraveyard();
    void RegisterBuiltInClasses();
    UserAnswerer* StepFileAnswerer();

    std::map<std::uintptr_t, std::unique_ptr<WindowState>> windows_;
    std::vector<std::unique_ptr<WindowState>> graveyard_;
    std::uintptr_t nextHandle_ = 0x100;
    int dispatchDepth_ = 0;
    std::vector<MSG> current_;
    std::deque<MSG> queue_;
    // The focus leaves the child `window` (just hidden or disabled) when it or a window inside
    // it has it: to the next control in the tab order that can take it, else to the dialog
    // itself; a hidden child that is no tab stop gives it to its parent, a hidden top-level
    // window to no window.
    void PassFocusOn(HWND window, bool hidden);
    // The windows of `parent` in its tab order: its children, those of a control parent in
    // its place.
    void AddTabPlaces(HWND parent, std::vector<HWND>& places);

    HWND focus_ = nullptr;
    HWND active_ = nullptr;
    HWND mouseWindow_ = nullptr;
    std::uint64_t clock_ = 0;
    bool realTime_ = false;
    // Real milliseconds (steady clock) at which the model's clock was 0.
    std::int64_t realStart_ = 0;
    std::vector<Timer> timers_;
    UINT_PTR nextTimerId_ = 1;
    std::map<std::string, UINT> registered_;
    std::map<std::string, std::unique_ptr<WindowClass>> classes_;
    std::unique_ptr<DisplayDriver> driver_;
    std::unique_ptr<ClipboardStore> clipboard_;
    std::vector<UserAnswerer*> answerers_;
    std::unique_ptr<StepAnswerer> stepFile_;
    bool stepFileRead_ = false;
    std::vector<HWND> modalWindows_;
    // The dispatch depth at which each running modal loop (innermost last) handles messages.
    std::vector<int> loopDepths_;
    BeepListener* beepListener_ = nullptr;
    std::vector<UINT> keysDown_;
    std::vector<UINT> keysToggled_;
};

inline WindowSystem& Windows() { return WindowSystem::Instance(); }
