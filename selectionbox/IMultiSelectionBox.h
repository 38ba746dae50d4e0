#pragma once
// The selection component's class, interface and type library identifiers, and the
// interface that callers (Zul) use. Every string is the caller's 8-bit ANSI text; the
// object copies what it keeps.

#include "host/com/Unknown.h"

#include <cstddef>

// MultiSelectionBox
inline constexpr CLSID CLSID_MultiSelectionBox{0x252D1C7D, 0xA9D2, 0x11D3, {0x91, 0x4E, 0x00, 0x04, 0xAC, 0xD9, 0x9D, 0xFA}};
inline constexpr IID IID_IMultiSelectionBox{0x252D1C7B, 0xA9D2, 0x11D3, {0x91, 0x4E, 0x00, 0x04, 0xAC, 0xD9, 0x9D, 0xFA}};
inline constexpr GUID LIBID_Vantrix{0x252D1C7A, 0xA9D2, 0x11D3, {0x91, 0x4E, 0x00, 0x04, 0xAC, 0xD9, 0x9D, 0xFA}};
inline constexpr const char* MultiSelectionBoxProgId = "Vantrix.MultiSelectionBox";

// The size of each buffer that GetItem fills: a longer text is cut to 255 bytes and its NUL.
inline constexpr std::size_t MultiSelectionBoxItemSize = 256;

// Slots 3 to 13, after IUnknown's. Methods return S_OK, ShowModal S_FALSE for anything but
// OK; a failure sets the thread's error record and returns DISP_E_EXCEPTION.
struct IMultiSelectionBox : IUnknown {
    // Texts of the dialog; a null text is an empty one.
    virtual HRESULT SetHeading(const char* heading) = 0;
    virtual HRESULT SetMainTitle(const char* mainTitle) = 0;
    virtual HRESULT SetMinorTitle(const char* minorTitle) = 0;
    virtual HRESULT SetSelTitle(const char* selTitle) = 0;
    virtual HRESULT SetCaption(const char* caption) = 0;
    virtual HRESULT SetOKBtnText(const char* btnText) = 0;
    virtual HRESULT SetCancelBtnText(const char* btnText) = 0;
    // Adds a (main item, minor item) pair; `selected` 1 puts it into the selected list.
    // E_POINTER when either text is null.
    virtual HRESULT AddItem(const char* mainItem, const char* minorItem, LONG selected) = 0;
    // Runs the dialog modally; a non-zero `hWnd` becomes its parent window from now on.
    // S_OK when the user ended with OK, S_FALSE otherwise.
    virtual HRESULT ShowModal(ULONG hWnd) = 0;
    // The number of selected rows. E_POINTER for a null pointer.
    virtual HRESULT GetItemCnt(LONG* itemCnt) = 0;
    // Copies selected row `index` (0 = first) and its main item, each cut to fit
    // MultiSelectionBoxItemSize bytes with its NUL. E_POINTER for a null buffer; for an
    // index outside the rows the buffers are left as they are.
    virtual HRESULT GetItem(char* item, char* ParentItem, LONG index) = 0;

protected:
    ~IMultiSelectionBox() = default;
};
