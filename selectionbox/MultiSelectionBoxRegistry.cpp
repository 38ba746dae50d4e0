// The class's registry entries under HKEY_CLASSES_ROOT, written from its type library.

#include "selectionbox/MultiSelectionBoxImpl.h"

#include "selectionbox/VantrixModule.h"

#include "host/com/CodePage.h"
#include "host/com/ComMemory.h"
#include "host/com/TypeLib.h"
#include "host/win/Registry.h"

#include <cstdio>
#include <string>

namespace {

// Holds one reference of an interface for as long as the scope lasts.
template <class Interface> class Held {
public:
    Held() = default;
    ~Held()
    {
        if (object_)
            object_->Release();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    // This lets a COM out-parameter be passed as &held: operator& exposes the inner pointer, and
    // the destructor releases whatever the call stored there.
    Interface** operator&() { return &object_; }
    Interface* operator->() const { return object_; }
    Interface* get() const { return object_; }

private:
    Interface* object_ = nullptr;
};

// Writes a string value (null name: the key's default value) into the key, creating it.
LSTATUS WriteString(const std::string& path, const char* valueName, const std::string& data)
{
    HKEY key = nullptr;
    LSTATUS status =
        RegCreateKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                       &key, nullptr);
    if (status != ERROR_SUCCESS)
        return status;
    // The size includes the NUL that REG_SZ data carries: Apartment has 9 characters, so 10 bytes
    // are written.
    status = RegSetValueEx(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                           static_cast<DWORD>(data.size() + 1));
    // The key is closed whether or not the write succeeded.
    RegCloseKey(key);
    return status;
}

// Removes a key with everything below it; an absent key is no error. A key that stays is
// said on standard error.
LSTATUS RemoveTree(const std::string& path)
{
    const LSTATUS status = RegDeleteTree(HKEY_CLASSES_ROOT, path.c_str());
    // A missing key counts as removed, so unregistering twice succeeds.
    if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND)
        return ERROR_SUCCESS;
    std::fprintf(stderr, "vantrix: cannot remove HKEY_CLASSES_ROOT\\%s (error %d)\n", path.c_str(),
                 static_cast<int>(status));
    return status;
}

// A null BSTR becomes an empty string.
std::string Narrow(BSTR text) { return text ? WideToAnsi(text) : std::string(); }

HRESULT Register(const std::string& path)
{
    const std::u16string widePath = AnsiToWide(path);
    Held<ITypeLib> library;
    // &library fills Held's inner pointer, so the library is released on every return below.
    HRESULT hr = LoadTypeLib(widePath.c_str(), &library);
    if (FAILED(hr))
        return hr;
    Held<ITypeInfo> info;
    hr = library->GetTypeInfoOfGuid(CLSID_MultiSelectionBox, &info);
    if (FAILED(hr))
        return hr;
    BSTR doc = nullptr;
    // The class's documentation string becomes the default value of both its CLSID key and its
    // ProgID key.
    hr = info->GetDocumentation(MEMBERID_NIL, nullptr, &doc, nullptr, nullptr);
    if (FAILED(hr))
        return hr;
    const std::string description = Narrow(doc);
    SysFreeString(doc);
    TLIBATTR* attributes = nullptr;
    hr = library->GetLibAttr(&attributes);
    if (FAILED(hr))
        return hr;
    // The GUID and the version are copied out before ReleaseTLibAttr frees the attributes.
    const GUID libid = attributes->guid;
    char version[16];
    // Two WORD numbers need at most 11 characters, as in 65535.65535, so 16 bytes leave room for
    // the NUL; major 1 and minor 2 give 1.2.
    std::snprintf(version, sizeof version, "%d.%d", attributes->wMajorVerNum, attributes->wMinorVerNum);
    library->ReleaseTLibAttr(attributes);

    const std::string clsid = "CLSID\\" + FormatGuid(CLSID_MultiSelectionBox);
    const std::string progId = MultiSelectionBoxProgId;
    const struct {
        std::string key;
        const char* name;
        std::string data;
    } entries[] = {
        {clsid, nullptr, description},
        {clsid + "\\InprocServer32", nullptr, path},
        {clsid + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {progId, nullptr, description},
        {progId + "\\CLSID", nullptr, FormatGuid(CLSID_MultiSelectionBox)},
        {clsid + "\\ProgID", nullptr, progId},
        {clsid + "\\Version", nullptr, version},
        {clsid + "\\Typelib", nullptr, FormatGuid(libid)},
    };
    // Entries are written in order, and the first failure stops the loop; keys already written
    // stay in place.
    for (const auto& entry : entries) {
        const LSTATUS status = WriteString(entry.key, entry.name, entry.data);
        if (status != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(status);
    }
    // The type library is registered last, only after every entry has been written.
    return RegisterTypeLib(library.get(), widePath.c_str(), nullptr);
}

HRESULT Unregister()
{
    // Both trees are removed even when the first removal fails; a failure on the class key is
    // reported ahead of one on the ProgID.
    const LSTATUS classStatus = RemoveTree("CLSID\\" + FormatGuid(CLSID_MultiSelectionBox));
    const LSTATUS progIdStatus = RemoveTree(MultiSelectionBoxProgId);
    const LSTATUS first = classStatus != ERROR_SUCCESS ? classStatus : progIdStatus;
    return first == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(first);
}

} // namespace

HRESULT TMultiSelectionBoxImpl::UpdateRegistry(bool doRegister)
{
    if (!doRegister)
        return Unregister();
    // The library's full path, blanks and all.
    const std::string& path = VantrixModule().GetModuleFileName();
    // An empty module path gives E_UNEXPECTED without touching the registry.
    return path.empty() ? E_UNEXPECTED : Register(path);
}
