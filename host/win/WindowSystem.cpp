/*
 * Holds the window model: WindowState records keyed by handle value, along with classes,
 * registered message numbers, focus, activation, keys, timers, clipboard and display driver.
 * Create builds a state, links it into its parent's children or owned list, then sends WM_CREATE,
 * WM_SIZE and WM_MOVE. Send and Dispatch hand each message to the window's CWnd object, its
 * wrapper or else its class procedure, and push it on a stack of current messages. Destroy tears
 * windows down depth-first and parks their states in a graveyard, which is freed once no message
 * is being handled. The model is bound to the thread that created its first window until Reset.
 */
#include "host/win/WindowSystem.h"

#include "base/AsciiCase.h"
#include "host/win/Clipboard.h"
#include "host/win/OutOfMemory.h"
#include "host/win/CmdUI.h"

#include "host/win/BuiltInClasses.h"
#include "host/win/GdiObjects.h"
#include "host/win/NullDisplayDriver.h"
#include "host/win/StepAnswerer.h"
#include "host/win/UserAnswerer.h"
#include "host/win/WinGdi.h"
#include "host/win/WinMessages.h"
#include "host/win/WinStyles.h"
#include "host/win/Wnd.h"

#include <algorithm>
#include <new>
#include <atomic>
#include <cstdio>
#include <thread>

namespace {
// Handles are only numbers used as keys and are never dereferenced.
std::uintptr_t Key(HWND window) { return reinterpret_cast<std::uintptr_t>(window); }

} // namespace

bool WindowState::Visible() const { return (style & WS_VISIBLE) != 0; }
bool WindowState::Enabled() const { return (style & WS_DISABLED) == 0; }

SIZE WindowState::ClientSize() const
{
    // A combo box's WS_VSCROLL is its drop list's bar, not its own.
    const bool bars = !(windowClass && CompareClass(windowClass->name, "ComboBox"));
    // Width uses the vertical bar's width and height uses the horizontal bar's height. Example:
    // with a metric of 16, a 100x50 window with WS_VSCROLL has a client area of 84x50; the size is
    // clamped at 0.
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    const int width = Width() - (bars && (style & WS_VSCROLL) ? bar : 0);
    const int height = Height() - (bars && (style & WS_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) : 0);
    return SIZE{std::max(0, width), std::max(0, height)};
}

// Counts the messages being handled; windows destroyed meanwhile are released when the
// outermost one returns, so that no handler ever sees its window's state vanish.
namespace {

// The thread that created the model's first window (no id before it, and after Reset). The
// window model belongs to it: from any other thread, Create fails and every window is
// unknown, so that each window call answers its failure value.
std::atomic<std::thread::id>& ModelOwner()
{
    // A default id means no owner. Reset restores it, so the next created window claims the model.
    static std::atomic<std::thread::id> owner{};
    return owner;
}

bool OnOwnerThread()
{
    const std::thread::id owner = ModelOwner();
    // Until an owner exists every thread passes, and lookups then simply find no window.
    return owner == std::thread::id() || owner == std::this_thread::get_id();
}

} // namespace

// Raises the dispatch depth and pushes the message for the scope's lifetime. The destructor also
// runs when a handler throws, so the depth and stack stay balanced and the graveyard is still
// freed at depth 0.
class WindowSystem::DispatchScope {
public:
    DispatchScope(WindowSystem& system, const MSG& message) : system_(system)
    {
        ++system_.dispatchDepth_;
        system_.current_.push_back(message);
    }
    ~DispatchScope()
    {
        system_.current_.pop_back();
        if (--system_.dispatchDepth_ == 0)
            system_.ReleaseGraveyard();
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    WindowSystem& system_;
};

WindowSystem& WindowSystem::Instance()
{
    // Never destroyed: objects of static lifetime (fonts, windows of an application object)
    // may still call in while the program ends.
    static WindowSystem* system = new WindowSystem;
    return *system;
}

// Built-in classes are registered here, so CreateWindowEx works for them before the program
// registers anything.
WindowSystem::WindowSystem() : driver_(std::make_unique<NullDisplayDriver>()) { RegisterBuiltInClasses(); }

WindowSystem::~WindowSystem() = default;

void WindowSystem::RegisterBuiltInClasses()
{
    for (WindowClass cls : {PlainWindowClass(), StaticClass(), EditClass(), ComboBoxClass(), ListBoxClass(),
                            ButtonClass(), DialogClass()})
        RegisterClass(std::move(cls));
}

void WindowSystem::Reset()
{
    // CWnd objects and wrappers may outlive the reset, so their handles are cleared before their
    // states go. nextHandle_, classes and registered messages are kept, so old handles never name
    // new windows.
    for (auto& [key, state] : windows_) {
        if (state->object)
            state->object->m_hWnd = nullptr;
        if (state->wrapper)
            state->wrapper->m_hWnd = nullptr;
        state->object = nullptr;
    }
    windows_.clear();
    graveyard_.clear();
    current_.clear();
    dispatchDepth_ = 0;
    queue_.clear();
    focus_ = nullptr;
    active_ = nullptr;
    mouseWindow_ = nullptr;
    clock_ = 0;
    realTime_ = false;
    timers_.clear();
    nextTimerId_ = 1;
    driver_ = std::make_unique<NullDisplayDriver>();
    clipboard_ = std::make_unique<MemoryClipboard>();
    stepFile_.reset();
    stepFileRead_ = false;
    modalWindows_.clear();
    loopDepths_.clear();
    keysDown_.clear();
    ModelOwner() = std::thread::id();
    keysToggled_.clear();
    GdiObjects::Instance().Reset();
}



void WindowSystem::RegisterClass(WindowClass windowClass)
{
    std::string key = AsciiLowered(windowClass.name);
    // Classes are held by pointer, so adding more classes keeps the WindowClass pointers in states
    // stable.
    classes_[key] = std::make_unique<WindowClass>(std::move(windowClass));
}

const WindowClass* WindowSystem::FindClass(const std::string& name) const
{
    auto it = classes_.find(AsciiLowered(name));
    return it == classes_.end() ? nullptr : it->second.get();
}

UINT WindowSystem::RegisterMessage(const std::string& name)
{
    if (name.empty())
        return 0;
    std::string key = AsciiLowered(name);
    if (auto it = registered_.find(key); it != registered_.end())
        return it->second;
    // Numbers are handed out in order of first registration: the third distinct name gets
    // WM_REGISTERED_FIRST+2. Once the range runs out, the answer is 0 and nothing is stored.
    UINT number = WM_REGISTERED_FIRST + static_cast<UINT>(registered_.size());
    if (number > WM_REGISTERED_LAST)
        return 0;
    registered_.emplace(key, number);
    return number;
}

WindowState* WindowSystem::Find(HWND window)
{
    if (!window || !OnOwnerThread())
        return nullptr;
    auto it = windows_.find(Key(window));
    return it == windows_.end() ? nullptr : it->second.get();
}

std::vector<HWND> WindowSystem::AllWindows() const
{
    std::vector<HWND> all;
    all.reserve(windows_.size());
    for (const auto& [key, state] : windows_)
        all.push_back(state->handle);
    return all;
}

HWND WindowSystem::Create(CWnd* object, DWORD exStyle, const char* className, const char* text, DWORD style,
                          const RECT& rect, HWND parent, int id, void* createParams)
{
    if (!OnOwnerThread()) {
        std::fprintf(stderr, "window model: a window cannot be created on a thread other than the "
                             "one that created the first window\n");
        return nullptr;
    }
    // A null class name means "AfxWnd".
    const WindowClass* cls = FindClass(className ? className : "AfxWnd");
    if (!cls)
        return nullptr;
    std::thread::id none;
    // Claims the model only when no thread owns it yet, and does so before the parent checks, so a
    // create that fails later still claims it.
    ModelOwner().compare_exchange_strong(none, std::this_thread::get_id());
    WindowState* parentState = Find(parent);
    if (parent && (!parentState || parentState->destroying))
        return nullptr;
    if ((style & WS_CHILD) && !parentState)
        return nullptr;
    // A window that is not a child is owned by the top-level window of the one given.
    while (!(style & WS_CHILD) && parentState && (parentState->style & WS_CHILD) && Find(parentState->parent))
        parentState = Find(parentState->parent);
    parent = parentState ? parentState->handle : parent;
    // An object that already has a window cannot take a second one.
    if (object && object->m_hWnd)
        return nullptr;

    auto state = std::make_unique<WindowState>();
    HWND handle = reinterpret_cast<HWND>(nextHandle_);
    // Handles grow in steps of two and are never reused.
    nextHandle_ += 2;
    state->handle = handle;
    state->windowClass = cls;
    state->style = style;
    state->exStyle = exStyle;
    // Only child windows keep an id; a top-level window gets 0.
    state->id = (style & WS_CHILD) ? id : 0;
    state->parent = parent;
    state->rect = rect;
    state->text = text ? text : "";
    // A program object takes the place of the class wrapper; only windows without one get a
    // wrapper.
    if (object) {
        state->object = object;
        object->m_hWnd = handle;
    } else if (cls->makeWrapper) {
        state->wrapper = cls->makeWrapper();
        state->wrapper->m_hWnd = handle;
    }
    if (parentState)
        ((style & WS_CHILD) ? parentState->children : parentState->owned).push_back(handle);
    windows_.emplace(Key(handle), std::move(state));
    Driver().WindowCreated(handle);

    CREATESTRUCT create;
    create.lpCreateParams = createParams;
    create.hwndParent = parent;
    create.x = rect.left;
    create.y = rect.top;
    create.cx = rect.right - rect.left;
    create.cy = rect.bottom - rect.top;
    create.style = static_cast<LONG>(style);
    create.lpszName = text;
    create.lpszClass = className;
    create.dwExStyle = exStyle;
    // A WM_CREATE answer of -1 tears the half-made window down and fails the create.
    if (Send(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        Destroy(handle);
        return nullptr;
    }
    WindowState* created = Find(handle);
    // The WM_CREATE handler may itself have destroyed the window.
    if (!created || created->destroying)
        return nullptr;
    const SIZE client = created->ClientSize();
    Send(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.cx), static_cast<WORD>(client.cy)));
    // The window is looked up again after each message, because any handler can destroy it.
    if ((created = Find(handle)) != nullptr)
        Send(handle, WM_MOVE, 0,
             MAKELPARAM(static_cast<WORD>(created->rect.left), static_cast<WORD>(created->rect.top)));
    if ((created = Find(handle)) == nullptr)
        return nullptr;
    // A visible window is marked for its first painting.
    if (created->Visible())
        Invalidate(handle);
    return handle;
}

bool WindowSystem::Destroy(HWND window)
{
    WindowState* state = Find(window);
    if (!state)
        return false;
    // A second call during teardown returns true and does nothing, which stops recursion from
    // handlers.
    if (state->destroying)
        return true;
    state->destroying = true;

    if (focus_ && (focus_ == window || IsAncestor(window, focus_))) {
        HWND heir = (state->style & WS_CHILD) ? state->parent : nullptr;
        WindowState* heirState = Find(heir);
        // Focus inside the dying window passes to a child's parent, if that parent is not going
        // too; otherwise it is cleared.
        SetFocus(heirState && !heirState->destroying ? heir : nullptr);
    }
    if (active_ == window) {
        // The activation goes back to the owner, as when a dialog closes.
        WindowState* owner = (state->style & WS_CHILD) ? nullptr : Find(state->parent);
        active_ = nullptr;
        if (owner && !owner->destroying)
            SetActive(owner->handle);
    }
    // Timers go before WM_DESTROY, so no timer fires for a dying window.
    std::erase_if(timers_, [&](const Timer& t) { return t.window == window; });

    Send(window, WM_DESTROY, 0, 0);
    // Owned windows, then children, are destroyed from copies of the lists, since each nested
    // Destroy erases itself from those lists.
    for (HWND owned : std::vector<HWND>(state->owned))
        Destroy(owned);
    for (HWND child : std::vector<HWND>(state->children))
        Destroy(child);
    Send(window, WM_NCDESTROY, 0, 0);

    if (WindowState* parentState = Find(state->parent)) {
        std::erase(parentState->children, window);
        std::erase(parentState->owned, window);
    }
    // Handlers run during teardown may have given focus or activation back to the window.
    if (focus_ == window)
        focus_ = nullptr;
    if (active_ == window)
        active_ = nullptr;
    Driver().WindowDestroyed(window);

    CWnd* object = state->object;
    state->destroyed = true;
    state->object = nullptr;
    if (object)
        object->m_hWnd = nullptr;
    if (state->wrapper)
        state->wrapper->m_hWnd = nullptr;
    // The state moves to the graveyard instead of being freed, so a handler still on the stack
    // keeps a valid reference.
    auto it = windows_.find(Key(window));
    graveyard_.push_back(std::move(it->second));
    windows_.erase(it);
    // Called after the object is detached, so PostNcDestroy may delete the object.
    if (object)
        object->PostNcDestroy();
    if (dispatchDepth_ == 0)
        ReleaseGraveyard();
    return true;
}

void WindowSystem::DestroyAllWindows()
{
    // The windows without a parent or owner first, so that each of the others goes with the
    // window above it, as it would one by one.
    for (bool topLevelOnly : {true, false})
        for (HWND window : AllWindows())
            if (WindowState* state = Find(window); state && !state->destroying && (!topLevelOnly || !Find(state->parent)))
                Destroy(window);
}

void WindowSystem::ReleaseGraveyard()
{
    // A wrapper's destructor may not call back in, but be safe against it all the same.
    std::vector<std::unique_ptr<WindowState>> dead;
    // Swapping empties graveyard_ before any destructor runs; states parked during those
    // destructors wait for the next release.
    dead.swap(graveyard_);
}

void WindowSystem::Attach(HWND window, CWnd* object)
{
    WindowState* state = Find(window);
    if (!state || !object)
        return;
    // The earlier object loses its handle, so two objects never claim one window.
    if (state->object && state->object != object)
        state->object->m_hWnd = nullptr;
    state->object = object;
    object->m_hWnd = window;
}

void WindowSystem::Detach(HWND window)
{
    WindowState* state = Find(window);
    if (!state || !state->object)
        return;
    // The class wrapper, if any, then answers again through ObjectOf.
    state->object->m_hWnd = nullptr;
    state->object = nullptr;
}

CWnd* WindowSystem::ObjectOf(HWND window)
{
    WindowState* state = Find(window);
    if (!state)
        return nullptr;
    return state->object ? state->object : state->wrapper.get();
}

LRESULT WindowSystem::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowState* state = Find(window);
    if (!state)
        return 0;
    // Stamped with the model's clock, which CurrentMessage later exposes.
    const MSG sent{window, message, wParam, lParam, TickCount(), {}};
    // Only a message for which StartsCommand() is true turns an out-of-memory failure into a
    // report and an answer of 0; for other messages the exception propagates.
    if (!StartsCommand())
        return Dispatch(*state, sent);
    try {
        return Dispatch(*state, sent);
    } catch (const std::bad_alloc&) {
        // The unwinding has abandoned what the command was writing and freed what it took.
        ReportOutOfMemory();
        return 0;
    }
}

LRESULT WindowSystem::Dispatch(WindowState& state, const MSG& message)
{
    DispatchScope scope(*this, message);
    // The program's object comes first, then the wrapper; the class procedure is called directly
    // only when neither exists.
    if (CWnd* target = state.object ? state.object : state.wrapper.get())
        return target->WindowProc(message.message, message.wParam, message.lParam);
    return state.windowClass->proc(message.hwnd, message.message, message.wParam, message.lParam);
}

LRESULT WindowSystem::CallClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowState* state = Find(window);
    if (!state)
        return 0;
    // Calls the class procedure with no DispatchScope, so the message is not pushed on the current
    // stack and does not hold back graveyard release.
    return state->windowClass->proc(window, message, wParam, lParam);
}

const MSG* WindowSystem::CurrentMessage(HWND window) const
{
    // Searches from the innermost message, so a nested send to the same window gives the latest
    // one.
    for (auto it = current_.rbegin(); it != current_.rend(); ++it)
        if (it->hwnd == window)
            return &*it;
    return nullptr;
}

void WindowSystem::NotifyParent(HWND control, WORD code)
{
    WindowState* state = Find(control);
    if (!state || !(state->style & WS_CHILD))
        return;
    // The id goes in the low word and the code in the high word; for example, id 1001 with code 0
    // gives wParam 0x000003E9. A top-level window notifies no one.
    Send(state->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(state->id), code), reinterpret_cast<LPARAM>(control));
}

bool WindowSystem::KeyDown(UINT virtualKey) const
{
    return std::find(keysDown_.begin(), keysDown_.end(), virtualKey) != keysDown_.end();
}

void WindowSystem::SetKeyDown(UINT virtualKey, bool down)
{
    // Erasing first keeps each key in the list at most once.
    std::erase(keysDown_, virtualKey);
    if (down)
        keysDown_.push_back(virtualKey);
}

bool WindowSystem::KeyToggled(UINT virtualKey) const
{
    return std::find(keysToggled_.begin(), keysToggled_.end(), virtualKey) != keysToggled_.end();
}

void WindowSystem::ToggleKey(UINT virtualKey)
{
    if (KeyToggled(virtualKey))
        std::erase(keysToggled_, virtualKey);
    else
        keysToggled_.push_back(virtualKey);
}

void WindowSystem::IdleUpdate()
{
    // Works from a snapshot because handlers may create or destroy windows; only visible top-level
    // windows that are not being destroyed are asked.
    for (HWND window : AllWindows()) {
        WindowState* state = Find(window);
        if (state && !state->destroying && !(state->style & WS_CHILD) && state->Visible())
            Send(window, WM_IDLEUPDATECMDUI, TRUE, 0);
    }
}

ClipboardStore& WindowSystem::Clipboard()
{
    // Recreated on demand, so a store always exists.
    if (!clipboard_)
        clipboard_ = std::make_unique<MemoryClipboard>();
    return *clipboard_;
}

void WindowSystem::SetClipboard(std::unique_ptr<ClipboardStore> store)
{
    clipboard_ = store ? std::move(store) : std::make_unique<MemoryClipboard>();
}

DisplayDriver& WindowSystem::Driver() { return *driver_; }

void WindowSystem::SetDriver(std::unique_ptr<DisplayDriver> driver)
{
    // Passing null puts the null driver back, so Driver() always has a target.
    driver_ = driver ? std::move(driver) : std::make_unique<NullDisplayDriver>();
}
