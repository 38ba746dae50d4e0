#pragma once
// Type libraries: a component library carries a compiled-in description of its library,
// interfaces and classes (TypeLibDescription, exported with KIT_TYPELIB_RESOURCE), which
// LoadTypeLib finds in the library file and which RegisterTypeLib records under
// HKEY_CLASSES_ROOT\TypeLib:
//   TypeLib\{libid}\<major>.<minor>            (default) the help string (or the name)
//   TypeLib\{libid}\<major>.<minor>\<lcid>\win32  (default) the library file's path
//   TypeLib\{libid}\<major>.<minor>\FLAGS      (default) "0"
//   TypeLib\{libid}\<major>.<minor>\HELPDIR    (default) the help folder
// (version and locale in hexadecimal, as "1.0" and "409").

#include "host/com/Unknown.h"

#include <span>

// Directions of a parameter (none: a buffer that the method fills).
constexpr DWORD PARAMFLAG_NONE = 0x0;
constexpr DWORD PARAMFLAG_FIN = 0x1;
constexpr DWORD PARAMFLAG_FOUT = 0x2;
constexpr DWORD PARAMFLAG_FRETVAL = 0x8;
// Flags of a type.
constexpr WORD TYPEFLAG_FCANCREATE = 0x2;
constexpr WORD TYPEFLAG_FDUAL = 0x40;
constexpr WORD TYPEFLAG_FOLEAUTOMATION = 0x100;

enum TYPEKIND { TKIND_INTERFACE = 3, TKIND_COCLASS = 5 };
enum SYSKIND { SYS_WIN32 = 1 };

struct TypeLibParam {
    const char* name;
    const char* type; // the type's name, such as "LPSTR", "long", "long*"
    DWORD flags;      // PARAMFLAG_*
};

struct TypeLibMethod {
    const char* name;
    MEMBERID id;
    std::span<const TypeLibParam> params;
};

struct TypeLibInterface {
    const char* name;
    IID iid;
    WORD majorVersion;
    WORD minorVersion;
    const char* doc;
    const char* base; // "IUnknown"
    WORD flags;       // TYPEFLAG_*
    std::span<const TypeLibMethod> methods;
};

struct TypeLibClass {
    const char* name;
    CLSID clsid;
    WORD majorVersion;
    WORD minorVersion;
    const char* doc;
    WORD flags;                   // TYPEFLAG_FCANCREATE
    const char* defaultInterface; // the name of one of the library's interfaces
};

struct TypeLibDescription {
    const char* name;
    GUID libid;
    WORD majorVersion;
    WORD minorVersion;
    LCID lcid;
    const char* helpString;
    const char* helpFile; // null: none
    std::span<const TypeLibInterface> interfaces;
    std::span<const TypeLibClass> classes;
};

// Exports `description` as the library's type library (resource TYPELIB 1).
#define KIT_TYPELIB_RESOURCE(description)                                                      \
    extern "C" __attribute__((visibility("default"))) const TypeLibDescription* TypeLibResource() \
    {                                                                                          \
        return &(description);                                                                 \
    }
using TypeLibResourceFunction = const TypeLibDescription* (*)();

struct TLIBATTR {
    GUID guid;
    LCID lcid;
    SYSKIND syskind;
    WORD wMajorVerNum;
    WORD wMinorVerNum;
    WORD wLibFlags;
};

struct TYPEATTR {
    GUID guid;
    LCID lcid;
    TYPEKIND typekind;
    WORD cFuncs;
    WORD wMajorVerNum;
    WORD wMinorVerNum;
    WORD wTypeFlags;
};

inline constexpr IID IID_ITypeInfo{0x00020401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_ITypeLib{0x00020402, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// One interface or class of a library. GetDocumentation with MEMBERID_NIL describes the
// type itself (name, documentation string), with a method's id the method (its name).
// Unwanted out arguments may be null.
struct ITypeInfo : IUnknown {
    virtual HRESULT GetTypeAttr(TYPEATTR** attributes) = 0;
    virtual void ReleaseTypeAttr(TYPEATTR* attributes) = 0;
    virtual HRESULT GetDocumentation(MEMBERID id, BSTR* name, BSTR* doc, DWORD* helpContext, BSTR* helpFile) = 0;

protected:
    ~ITypeInfo() = default;
};

// A loaded library: its types (interfaces first, then classes), attributes and texts
// (index -1: the library itself).
struct ITypeLib : IUnknown {
    virtual UINT GetTypeInfoCount() = 0;
    virtual HRESULT GetTypeInfo(UINT index, ITypeInfo** info) = 0;
    virtual HRESULT GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** info) = 0;
    virtual HRESULT GetLibAttr(TLIBATTR** attributes) = 0;
    virtual void ReleaseTLibAttr(TLIBATTR* attributes) = 0;
    virtual HRESULT GetDocumentation(int index, BSTR* name, BSTR* doc, DWORD* helpContext, BSTR* helpFile) = 0;
    // The description the library carries (stays valid while this interface is held).
    virtual const TypeLibDescription& Description() = 0;

protected:
    ~ITypeLib() = default;
};

// Loads the type library of the shared library at `path` (TYPE_E_CANTLOADLIBRARY when the
// file does not load or carries none).
HRESULT LoadTypeLib(LPCOLESTR path, ITypeLib** library);
// Writes the keys above; `helpDir` null means the folder of `path`. TYPE_E_REGISTRYACCESS
// when a write fails.
HRESULT RegisterTypeLib(ITypeLib* library, LPCOLESTR path, LPCOLESTR helpDir);
