// Posted messages, draining, painting, the clock and its timers.
#include "host/win/DisplayDriver.h"
#include "host/win/WinMessages.h"
#include "host/win/WinStyles.h"
#include "host/win/WindowSystem.h"

#include <algorithm>
#include <chrono>

// A null window is allowed: the message then goes to no window when drained. A window that does
// not exist is refused. The message is stamped with the current clock.
bool WindowSystem::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window && !Find(window))
        return false;
    queue_.push_back(MSG{window, message, wParam, lParam, TickCount(), {}});
    return true;
}

int WindowSystem::DrainMessages()
{
    // The count includes messages with no window and those whose window is gone.
    int handled = 0;
    auto drainQueue = [&] {
        while (!queue_.empty()) {
            MSG message = queue_.front();
            queue_.pop_front();
            ++handled;
            // A message for a window that is gone is dropped; one for no window (a thread
            // message) has nobody to go to.
            if (message.hwnd)
                Send(message.hwnd, message.message, message.wParam, message.lParam);
        }
    };
    drainQueue();
    // A snapshot of the windows is taken, and each one is looked up again, because a WM_PAINT
    // handler may create or destroy windows.
    for (HWND window : AllWindows())
        if (WindowState* state = Find(window); state && state->invalid)
            Paint(window);
    // Handles messages posted by the paint handlers.
    drainQueue();
    return handled;
}

void WindowSystem::Invalidate(HWND window)
{
    // Only marks the window: painting waits for DrainMessages.
    WindowState* state = Find(window);
    if (!state)
        return;
    state->invalid = true;
    Driver().WindowChanged(window, WindowChange::Invalidated);
}

void WindowSystem::Paint(HWND window)
{
    WindowState* state = Find(window);
    if (!state || !state->invalid || !state->redraw)
        return;
    // If this window or any parent is hidden, it stays invalid and gets painted once everything
    // above it is shown.
    for (WindowState* s = state; s; s = (s->style & WS_CHILD) ? Find(s->parent) : nullptr)
        if (!s->Visible())
            return;
    Send(window, WM_PAINT, 0, 0);
    // A handler that never validates is painted once, not again and again.
    if ((state = Find(window)) != nullptr)
        state->invalid = false;
}

void WindowSystem::AdvanceClock(DWORD milliseconds)
{
    const std::uint64_t target = clock_ + milliseconds;
    // Timers fire in due order. The clock stands at each due time while its WM_TIMER is posted, so
    // the message is stamped with it. Example: a 100 ms timer due at 100, advanced 350 from 0,
    // falls due at 100, 200 and 300 but posts one WM_TIMER while that one stays queued. It ends
    // due at 400 with the clock at 350.
    for (;;) {
        auto next = std::min_element(timers_.begin(), timers_.end(),
                                     [](const Timer& a, const Timer& b) { return a.due < b.due; });
        if (next == timers_.end() || next->due > target)
            break;
        clock_ = next->due;
        // The 10 ms floor keeps a zero interval from looping forever.
        next->due += std::max<UINT>(next->interval, 10);
        const HWND window = next->window;
        const UINT_PTR id = next->id;
        bool queued = std::any_of(queue_.begin(), queue_.end(), [&](const MSG& m) {
            return m.message == WM_TIMER && m.hwnd == window && m.wParam == id;
        });
        if (!queued)
            Post(window, WM_TIMER, id, 0);
    }
    clock_ = target;
}

long long WindowSystem::UntilNextTimer() const
{
    auto next = std::min_element(timers_.begin(), timers_.end(),
                                 [](const Timer& a, const Timer& b) { return a.due < b.due; });
    if (next == timers_.end())
        return -1;
    return next->due > clock_ ? static_cast<long long>(next->due - clock_) : 0;
}

namespace {
std::int64_t RealMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

void WindowSystem::FollowRealTime(bool follow)
{
    realTime_ = follow;
    // realStart_ maps the current model clock to the present real time. Turning following off
    // still sets it, but SyncClock then does nothing.
    realStart_ = RealMilliseconds() - static_cast<std::int64_t>(clock_);
}

void WindowSystem::SyncClock()
{
    if (!realTime_)
        return;
    const std::int64_t now = RealMilliseconds() - realStart_;
    // The clock never runs backwards, and catching up fires timers through AdvanceClock.
    if (now > static_cast<std::int64_t>(clock_))
        AdvanceClock(static_cast<DWORD>(now - static_cast<std::int64_t>(clock_)));
}

UINT_PTR WindowSystem::SetTimer(HWND window, UINT_PTR id, UINT interval)
{
    if (window && !Find(window))
        return 0;
    // A window-less timer ignores the given id and takes a fresh one. A timer with the same window
    // and id is replaced.
    if (!window)
        id = nextTimerId_++;
    std::erase_if(timers_, [&](const Timer& t) { return t.window == window && t.id == id; });
    // Under a person the clock first catches up with real time: a timer counts from now, not
    // from the last wait (a slow start would otherwise end the splash before it shows).
    SyncClock();
    const UINT period = std::max<UINT>(interval, 10);
    timers_.push_back(Timer{window, id, period, clock_ + period});
    // The stored id stays 0, but 1 is returned for it.
    return id == 0 ? 1 : id;
}

bool WindowSystem::KillTimer(HWND window, UINT_PTR id)
{
    auto removed = std::erase_if(timers_, [&](const Timer& t) { return t.window == window && t.id == id; });
    // WM_TIMER messages already queued for the timer are dropped too. The result reports only
    // whether a timer was removed.
    std::erase_if(queue_, [&](const MSG& m) { return m.message == WM_TIMER && m.hwnd == window && m.wParam == id; });
    return removed > 0;
}
