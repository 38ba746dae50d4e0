/*
 * Serves type libraries from descriptions compiled into shared libraries, and records them in the
 * registry. LoadTypeLib opens the file, calls its exported TypeLibResource and wraps the result in
 * a TypeLibrary, which keeps the file open so that the description stays valid. TypeLibrary hands
 * out TypeInfo objects, each for one interface or one class, and each one holds a reference on the
 * library. Both kinds of object start with no reference and get their first from QueryInterface.
 * RegisterTypeLib builds key names with VersionKey and LocaleName and writes them through
 * WriteDefault.
 */
#include "host/com/TypeLib.h"

#include "host/com/CodePage.h"
#include "host/com/ComMemory.h"
#include "host/com/RefCounted.h"
#include "host/win/Registry.h"

#include <cstdio>
#include <new>
#include <string>

#include <dlfcn.h>

namespace {

// Sets *out to a new BSTR of `text` when `out` is wanted.
HRESULT GiveText(const char* text, BSTR* out)
{
    // A null out means the caller does not want this text, and that is no error. A null text gives
    // a null BSTR, not an empty one.
    if (!out)
        return S_OK;
    if (!text) {
        *out = nullptr;
        return S_OK;
    }
    // The length is passed explicitly, so the BSTR keeps the converted text's exact length.
    const std::u16string wide = AnsiToWide(text);
    *out = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// A type-library object of one interface: its reference count, and QueryInterface for
// IUnknown and that interface.
template <class Interface>
class TypeLibObject : public RefCounted<Interface> {
protected:
    // IUnknown and the object's own interface give the same pointer. Each success adds one
    // reference that the caller must release.
    HRESULT Answer(REFIID iid, REFIID own, void** object)
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == own) {
            *object = static_cast<Interface*>(this);
            this->AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
};

class TypeInfo final : public TypeLibObject<ITypeInfo> {
public:
    // Exactly one of interface and coclass is non-null, as Make's callers pass them, and every
    // method picks between them on interface_. Both point into the library's description.
    TypeInfo(ITypeLib* library, const TypeLibInterface* interface, const TypeLibClass* coclass)
        : library_(library), interface_(interface), class_(coclass)
    {
        library_->AddRef(); // the description lives as long as the library
    }
    ~TypeInfo() override { library_->Release(); }

    HRESULT QueryInterface(REFIID iid, void** object) override { return Answer(iid, IID_ITypeInfo, object); }

    HRESULT GetTypeAttr(TYPEATTR** attributes) override
    {
        if (!attributes)
            return E_POINTER;
        // Allocated with nothrow new, so ReleaseTypeAttr must free it with delete. On failure
        // *attributes is left null.
        auto* made = new (std::nothrow) TYPEATTR{};
        if (!(*attributes = made))
            return E_OUTOFMEMORY;
        // The locale is stored first because the braced list below reads it back from made. The
        // whole list is built before the assignment overwrites the struct.
        made->lcid = library_->Description().lcid;
        if (interface_) {
            *made = {interface_->iid, made->lcid, TKIND_INTERFACE, static_cast<WORD>(interface_->methods.size()),
                     interface_->majorVersion, interface_->minorVersion, interface_->flags};
        } else {
            *made = {class_->clsid, made->lcid, TKIND_COCLASS, 0, class_->majorVersion, class_->minorVersion,
                     class_->flags};
        }
        return S_OK;
    }
    void ReleaseTypeAttr(TYPEATTR* attributes) override { delete attributes; }

    HRESULT GetDocumentation(MEMBERID id, BSTR* name, BSTR* doc, DWORD* helpContext, BSTR* helpFile) override
    {
        const char* nameText = nullptr;
        const char* docText = nullptr;
        // MEMBERID_NIL describes the type itself. Any other id is searched only among an
        // interface's methods, so for a class it gives TYPE_E_ELEMENTNOTFOUND.
        if (id == MEMBERID_NIL) {
            nameText = interface_ ? interface_->name : class_->name;
            docText = interface_ ? interface_->doc : class_->doc;
        } else if (interface_) {
            // There is no break, so when several methods share an id the last one's name wins. A
            // method has no documentation string, so doc comes back null.
            for (const TypeLibMethod& method : interface_->methods)
                if (method.id == id)
                    nameText = method.name;
        }
        if (!nameText)
            return TYPE_E_ELEMENTNOTFOUND;
        if (helpContext)
            *helpContext = 0;
        // The outputs are filled in the order name, doc, help file. The first failure stops the
        // rest, and outputs already set stay with the caller.
        HRESULT hr = GiveText(nameText, name);
        if (SUCCEEDED(hr))
            hr = GiveText(docText, doc);
        if (SUCCEEDED(hr))
            hr = GiveText(library_->Description().helpFile, helpFile);
        return hr;
    }

private:
    // The one reference taken in the constructor is released in the destructor.
    ITypeLib* library_;
    const TypeLibInterface* interface_;
    const TypeLibClass* class_;
};

class TypeLibrary final : public TypeLibObject<ITypeLib> {
public:
    // description_ refers to data inside the loaded shared library, and the handle passed in
    // belongs to this object from here on.
    TypeLibrary(const TypeLibDescription& description, void* handle) : description_(description), handle_(handle) {}
    ~TypeLibrary() override
    {
        if (handle_)
            dlclose(handle_);
    }

    HRESULT QueryInterface(REFIID iid, void** object) override { return Answer(iid, IID_ITypeLib, object); }

    UINT GetTypeInfoCount() override
    {
        return static_cast<UINT>(description_.interfaces.size() + description_.classes.size());
    }
    HRESULT GetTypeInfo(UINT index, ITypeInfo** info) override
    {
        if (!info)
            return E_POINTER;
        *info = nullptr;
        const std::size_t interfaces = description_.interfaces.size();
        // Indices cover interfaces first, then classes. With 2 interfaces and 1 class, 0 and 1 are
        // interfaces, 2 is class 0, and 3 and up are not found. The subtraction cannot wrap
        // because index >= interfaces here.
        if (index < interfaces)
            return Make(&description_.interfaces[index], nullptr, info);
        if (index - interfaces < description_.classes.size())
            return Make(nullptr, &description_.classes[index - interfaces], info);
        return TYPE_E_ELEMENTNOTFOUND;
    }
    HRESULT GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** info) override
    {
        if (!info)
            return E_POINTER;
        *info = nullptr;
        // Interfaces are searched first, so a GUID used by both an interface and a class finds the
        // interface.
        for (const TypeLibInterface& interface : description_.interfaces)
            if (interface.iid == guid)
                return Make(&interface, nullptr, info);
        for (const TypeLibClass& coclass : description_.classes)
            if (coclass.clsid == guid)
                return Make(nullptr, &coclass, info);
        return TYPE_E_ELEMENTNOTFOUND;
    }
    HRESULT GetLibAttr(TLIBATTR** attributes) override
    {
        if (!attributes)
            return E_POINTER;
        *attributes = new (std::nothrow) TLIBATTR{description_.libid, description_.lcid, SYS_WIN32,
                                                  description_.majorVersion, description_.minorVersion, 0};
        return *attributes ? S_OK : E_OUTOFMEMORY;
    }
    void ReleaseTLibAttr(TLIBATTR* attributes) override { delete attributes; }
    HRESULT GetDocumentation(int index, BSTR* name, BSTR* doc, DWORD* helpContext, BSTR* helpFile) override
    {
        // Any index other than -1 names a type. A negative index such as -2 becomes 0xFFFFFFFE
        // after the cast, lies beyond the count and fails in GetTypeInfo.
        if (index != -1) {
            ITypeInfo* info = nullptr;
            HRESULT hr = GetTypeInfo(static_cast<UINT>(index), &info);
            if (FAILED(hr))
                return hr;
            // The temporary reference is released whatever the call returns.
            hr = info->GetDocumentation(MEMBERID_NIL, name, doc, helpContext, helpFile);
            info->Release();
            return hr;
        }
        if (helpContext)
            *helpContext = 0;
        HRESULT hr = GiveText(description_.name, name);
        if (SUCCEEDED(hr))
            hr = GiveText(description_.helpString, doc);
        if (SUCCEEDED(hr))
            hr = GiveText(description_.helpFile, helpFile);
        return hr;
    }
    const TypeLibDescription& Description() override { return description_; }

private:
    HRESULT Make(const TypeLibInterface* interface, const TypeLibClass* coclass, ITypeInfo** info)
    {
        // The constructor's AddRef keeps this library alive while the TypeInfo lives.
        // QueryInterface then gives the caller the TypeInfo's first reference.
        auto* made = new (std::nothrow) TypeInfo(this, interface, coclass);
        if (!made)
            return E_OUTOFMEMORY;
        return made->QueryInterface(IID_ITypeInfo, reinterpret_cast<void**>(info));
    }

    const TypeLibDescription& description_;
    void* handle_;
};

std::string VersionKey(REFGUID libid, WORD major, WORD minor)
{
    char version[16];
    // Hexadecimal: major 1 and minor 10 give "\1.a", and the longest form, "\ffff.ffff", fits the
    // buffer.
    std::snprintf(version, sizeof version, "\\%x.%x", major, minor);
    return "TypeLib\\" + FormatGuid(libid) + version;
}

std::string LocaleName(LCID lcid)
{
    char text[16];
    // For example, 0x409 gives "409".
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(lcid));
    return text;
}

// Creates HKEY_CLASSES_ROOT\<path> with `text` as its default value.
bool WriteDefault(const std::string& path, const std::string& text)
{
    HKEY key = nullptr;
    // Opens the key when it exists and creates it otherwise.
    if (RegCreateKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    // The size counts the terminating nul.
    const LONG status = RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                      static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

} // namespace

HRESULT LoadTypeLib(LPCOLESTR path, ITypeLib** library)
{
    if (!library)
        return E_POINTER;
    *library = nullptr;
    if (!path || !*path)
        return E_INVALIDARG;
    const std::string file = WideToAnsi(path);
    // RTLD_NOW resolves every symbol at once, so an unresolvable library fails here rather than
    // later.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return TYPE_E_CANTLOADLIBRARY;
    // This is the symbol KIT_TYPELIB_RESOURCE exports. A file without it, or one that returns
    // null, is closed again.
    auto resource = reinterpret_cast<TypeLibResourceFunction>(dlsym(handle, "TypeLibResource"));
    const TypeLibDescription* description = resource ? resource() : nullptr;
    if (!description) {
        dlclose(handle);
        return TYPE_E_CANTLOADLIBRARY;
    }
    // On success the handle belongs to the TypeLibrary, which closes it when its last reference
    // goes.
    auto* made = new (std::nothrow) TypeLibrary(*description, handle);
    if (!made) {
        dlclose(handle);
        return E_OUTOFMEMORY;
    }
    return made->QueryInterface(IID_ITypeLib, reinterpret_cast<void**>(library));
}

HRESULT RegisterTypeLib(ITypeLib* library, LPCOLESTR path, LPCOLESTR helpDir)
{
    if (!library || !path || !*path)
        return E_INVALIDARG;
    const TypeLibDescription& description = library->Description();
    const std::string file = WideToAnsi(path);
    std::string help;
    // Without helpDir, the folder of the path is used: "/opt/kit/libx.so" gives "/opt/kit", and a
    // path with no slash gives "".
    if (helpDir)
        help = WideToAnsi(helpDir);
    else
        help = file.substr(0, file.find_last_of('/') == std::string::npos ? 0 : file.find_last_of('/'));
    const std::string version = VersionKey(description.libid, description.majorVersion, description.minorVersion);
    // A null or empty help string falls back to the name, and a null name to "".
    const char* title = description.helpString && *description.helpString ? description.helpString : description.name;
    // The writes run in order and stop at the first one that fails. Keys written before it stay in
    // place.
    const bool written = WriteDefault(version, title ? title : "") &&
                         WriteDefault(version + "\\" + LocaleName(description.lcid) + "\\win32", file) &&
                         WriteDefault(version + "\\FLAGS", "0") && WriteDefault(version + "\\HELPDIR", help);
    return written ? S_OK : TYPE_E_REGISTRYACCESS;
}
