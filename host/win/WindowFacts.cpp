/*
 * Reads WindowState straight from the model, without sending messages, so no handler runs and
 * nothing changes. Each call gives an empty value for a handle Find does not know, including calls
 * from a thread other than the model's owner.
 */
#include "host/win/WindowFacts.h"

#include "host/win/WindowSystem.h"

RECT WindowPlaceOf(HWND window)
{
    const WindowState* state = Windows().Find(window);
    return state ? state->rect : RECT{0, 0, 0, 0};
}

std::string WindowTextOf(HWND window)
{
    const WindowState* state = Windows().Find(window);
    return state ? state->text : std::string();
}

HFONT WindowFontOf(HWND window)
{
    const WindowState* state = Windows().Find(window);
    return state ? state->font : nullptr;
}

bool IsWindowBeingDestroyed(HWND window)
{
    const WindowState* state = Windows().Find(window);
    // Becomes false again once Destroy finishes, because the state then leaves the table.
    return state && state->destroying;
}

std::vector<HWND> OwnedWindowsOf(HWND window)
{
    const WindowState* state = Windows().Find(window);
    return state ? state->owned : std::vector<HWND>();
}
