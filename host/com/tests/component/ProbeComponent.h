#pragma once
// The probe: a small component library built only for the tests of the run time. One
// class, one custom interface, a type library, registration like a real component's.

#include "host/com/Unknown.h"

inline constexpr CLSID CLSID_Probe{0x8A1F0C3E, 0x5B7D, 0x4E21, {0x9C, 0x44, 0x1D, 0x2E, 0x3F, 0x40, 0x51, 0x62}};
inline constexpr IID IID_IProbe{0x8A1F0C3F, 0x5B7D, 0x4E21, {0x9C, 0x44, 0x1D, 0x2E, 0x3F, 0x40, 0x51, 0x62}};
inline constexpr GUID LIBID_Probe{0x8A1F0C3D, 0x5B7D, 0x4E21, {0x9C, 0x44, 0x1D, 0x2E, 0x3F, 0x40, 0x51, 0x62}};
inline constexpr const char* ProbeProgId = "KitTest.Probe";
inline constexpr const char* ProbeClassDoc = "Probe Object";

struct IProbe : IUnknown {
    // Keeps a copy of `name` (null: empty).
    virtual HRESULT SetName(const char* name) = 0;
    // Copies the name with its NUL into `buffer`.
    virtual HRESULT GetName(char* buffer) = 0;
    // S_OK when `value` is not 0, S_FALSE when it is.
    virtual HRESULT Check(LONG value) = 0;
    // Fails: an error record with `message` as description, DISP_E_EXCEPTION.
    virtual HRESULT Fail(const char* message) = 0;

protected:
    ~IProbe() = default;
};
