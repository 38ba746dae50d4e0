// The static class and the plain window class.
#include "host/win/Bitmap.h"
#include "host/win/BuiltInClasses.h"
#include "host/win/Icon.h"
#include "host/win/Static.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

namespace {
// The image a static control shows (SS_BITMAP: a bitmap, SS_ICON: an icon).
struct StaticData : ControlData {
    // Null until an image is loaded or set.
    void* image = nullptr;
};

// Every style but SS_ICON counts as a bitmap type.
WPARAM ImageType(DWORD style) { return (style & SS_TYPEMASK) == SS_ICON ? IMAGE_ICON : IMAGE_BITMAP; }

bool ShowsImage(DWORD style)
{
    const DWORD type = style & SS_TYPEMASK;
    return type == SS_BITMAP || type == SS_ICON;
}

// A picture static made with a text names its image among the program's resources
// ("#137" or a name), as a dialog template gives it.
void LoadNamedImage(WindowState& state, const char* name)
{
    // Only picture styles with a non-empty name load anything.
    if (!ShowsImage(state.style) || !name || !*name)
        return;
    void* image = ImageType(state.style) == IMAGE_ICON ? static_cast<void*>(LoadIcon(nullptr, name))
                                                       : static_cast<void*>(LoadBitmap(nullptr, name));
    // A failed load leaves no image.
    if (image)
        state.ControlDataAs<StaticData>().image = image;
}

LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowState* state = Windows().Find(window);
    // Messages for an unknown window return 0.
    if (!state)
        return 0;
    switch (message) {
    case WM_CREATE:
        if (const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam))
            LoadNamedImage(*state, create->lpszName);
        return 0;
    case WM_LBUTTONUP:
        if (state->style & SS_NOTIFY)
            Windows().NotifyParent(window, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (state->style & SS_NOTIFY)
            Windows().NotifyParent(window, STN_DBLCLK);
        return 0;
    case STM_SETIMAGE: {
        // A request for the other image type changes nothing and returns 0.
        if (wParam != ImageType(state->style))
            return 0;
        auto& data = state->ControlDataAs<StaticData>();
        void* previous = data.image;
        data.image = reinterpret_cast<void*>(lParam);
        Windows().Invalidate(window);
        // The previous image is handed back to the caller, and the control repaints.
        return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETIMAGE:
        return wParam == ImageType(state->style) ? reinterpret_cast<LRESULT>(state->ControlDataAs<StaticData>().image) : 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}
} // namespace

// The class's factory makes a CStatic as the program object of each new static window.
WindowClass StaticClass() { return WindowClass{"Static", StaticProc, [] { return std::make_unique<CStatic>(); }}; }

// Plain windows have no behaviour of their own beyond DefWindowProc, with a CWnd as their object.
WindowClass PlainWindowClass() { return WindowClass{"AfxWnd", DefWindowProc, [] { return std::make_unique<CWnd>(); }}; }
