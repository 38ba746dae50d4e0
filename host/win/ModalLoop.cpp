// Modal loops and the answerers that play the user in them.
#include "base/Cp1252.h"
#include "host/win/DisplayDriver.h"
#include "host/win/StepAnswerer.h"
#include "host/win/UserAnswerer.h"
#include "host/win/WindowSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// Returns `cancelResult` at once for an unknown window. Otherwise it returns the result set by
// EndModalLoop, or `cancelResult` when the window is destroyed or nothing can answer it. Nested
// runs stack on `modalWindows_`, so ModalWindow reports the innermost one.
int WindowSystem::RunModalLoop(HWND window, int cancelResult)
{
    if (!Find(window))
        return cancelResult;
    modalWindows_.push_back(window);
    // One dispatch depth is recorded for each running loop, taken at entry; Leave pops it however
    // the loop ends.
    loopDepths_.push_back(dispatchDepth_);
    // The loop is left by a result or by an exception out of a handler or a step.
    struct Leave {
        std::vector<HWND>& running;
        std::vector<int>& depths;
        HWND window;
        ~Leave()
        {
            // Erasing by value removes every entry of this window, wherever it sits in the stack.
            std::erase(running, window);
            depths.pop_back();
        }
    } leave{modalWindows_, loopDepths_, window};
    int result = cancelResult;
    for (;;) {
        // Each pass dispatches the queued messages first, since a handler may set the result or
        // destroy the window.
        DrainMessages();
        WindowState* state = Find(window);
        if (!state || state->destroying)
            break;
        // Idle work runs only while no result is pending; it may destroy the window, hence the
        // second lookup.
        if (!state->modalResult) {
            IdleUpdate();
            state = Find(window);
            if (!state || state->destroying)
                break;
        }
        if (state->modalResult) {
            result = *state->modalResult;
            // Cleared so that a later run of the same window does not end at once with this
            // result.
            state->modalResult.reset();
            break;
        }
        const char* why = nullptr;
        // The innermost pushed answerer, or else the step file, plays the user; without one, a
        // real user's input is awaited. A played step or received input goes round again.
        if (UserAnswerer* answerer = Answerer()) {
            if (answerer->PlayStep(window))
                continue;
            why = "no further step for it";
        } else if (Driver().HasUser()) {
            if (Driver().WaitForInput())
                continue;
            why = "the user has gone";
        } else {
            why = "no user to answer it";
        }
        std::fprintf(stderr, "[%s] %s: the window ends with its cancel result\n", Cp1252ToUtf8(state->text).c_str(),
                     why);
        break;
    }
    return result;
}

// Only records the result; the loop sees it on its next pass. An unknown window is ignored.
void WindowSystem::EndModalLoop(HWND window, int result)
{
    if (WindowState* state = Find(window))
        state->modalResult = result;
}

HWND WindowSystem::ModalWindow() const { return modalWindows_.empty() ? nullptr : modalWindows_.back(); }

// The most recently pushed answerer wins; otherwise the step-file answerer, which is null when no
// step file is set.
UserAnswerer* WindowSystem::Answerer()
{
    if (!answerers_.empty())
        return answerers_.back();
    return StepFileAnswerer();
}

void WindowSystem::PushAnswerer(UserAnswerer* answerer) { answerers_.push_back(answerer); }

void WindowSystem::RemoveAnswerer(UserAnswerer* answerer) { std::erase(answerers_, answerer); }

UserAnswerer* WindowSystem::StepFileAnswerer()
{
    // The environment is read on the first call only; later calls return the same answerer, or
    // null, whatever the variable holds by then.
    if (!stepFileRead_) {
        stepFileRead_ = true;
        const char* path = std::getenv(StepAnswerer::kEnvironmentVariable);
        if (path && *path)
            stepFile_ = StepAnswerer::FromFileOrExit(path);
    }
    return stepFile_.get();
}

// Pushed for the object's lifetime and removed by pointer in the destructor, so scoped answerers
// nest.
ScopedUserAnswerer::ScopedUserAnswerer(UserAnswerer& answerer) : answerer_(answerer)
{
    Windows().PushAnswerer(&answerer_);
}

ScopedUserAnswerer::~ScopedUserAnswerer() { Windows().RemoveAnswerer(&answerer_); }
