// The static class and the plain window class.
#include "host/win/Bitmap.h"
#include "host/win/BuiltInClasses.h"
#include "host/win/Static.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

namespace {
// The image a static control shows (SS_BITMAP).
struct StaticData : ControlData {
    void* image = nullptr;
};

LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowState* state = Windows().Find(window);
    if (!state)
        return 0;
    switch (message) {
    case WM_LBUTTONUP:
        if (state->style & SS_NOTIFY)
            Windows().NotifyParent(window, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (state->style & SS_NOTIFY)
            Windows().NotifyParent(window, STN_DBLCLK);
        return 0;
    case STM_SETIMAGE: {
        if (wParam != IMAGE_BITMAP)
            return 0;
        auto& data = state->ControlDataAs<StaticData>();
        void* previous = data.image;
        data.image = reinterpret_cast<void*>(lParam);
        return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETIMAGE:
        return wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(state->ControlDataAs<StaticData>().image) : 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}
} // namespace

WindowClass StaticClass() { return WindowClass{"Static", StaticProc, [] { return std::make_unique<CStatic>(); }}; }

WindowClass PlainWindowClass() { return WindowClass{"AfxWnd", DefWindowProc, [] { return std::make_unique<CWnd>(); }}; }
