// The type library of the test component (component/ProbeComponent.cpp), loaded from its
// file as a program loads a component's.

#include "ComTestRegistry.h"
#include "component/ProbeComponent.h"

#include "host/com/CodePage.h"
#include "host/com/ComMemory.h"
#include "host/com/Guid.h"
#include "host/com/TypeLib.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using TypeLibTest = ComTestRegistry;

// Loads the probe's type library from the library file that KIT_PROBE_LIBRARY names, with the path
// converted to wide text.
HRESULT LoadProbeTypeLib(ITypeLib** library)
{
    return LoadTypeLib(AnsiToWide(KIT_PROBE_LIBRARY).c_str(), library);
}

// Copies a BSTR into a string and frees it; null gives an empty string. Copying stops at the first
// NUL, not at the BSTR's stored length.
std::u16string Take(BSTR text)
{
    std::u16string copy(text ? text : u"");
    SysFreeString(text);
    return copy;
}

TEST_F(TypeLibTest, DescribesItsTypes)
{
    ITypeLib* library = nullptr;
    ASSERT_EQ(LoadProbeTypeLib(&library), S_OK);
    // Two type infos, matching probeInterfaces and probeClasses of ProbeComponent.cpp: index 0 is
    // IProbe (its member 4 is Fail) and index 1 is the class. Index 2 is out of range below.
    EXPECT_EQ(library->GetTypeInfoCount(), 2u);
    TLIBATTR* attributes = nullptr;
    ASSERT_EQ(library->GetLibAttr(&attributes), S_OK);
    EXPECT_EQ(attributes->guid, LIBID_Probe);
    EXPECT_EQ(attributes->wMajorVerNum, 1);
    EXPECT_EQ(attributes->lcid, 0x409u);
    library->ReleaseTLibAttr(attributes);

    ITypeInfo* info = nullptr;
    ASSERT_EQ(library->GetTypeInfoOfGuid(CLSID_Probe, &info), S_OK);
    BSTR doc = nullptr;
    ASSERT_EQ(info->GetDocumentation(MEMBERID_NIL, nullptr, &doc, nullptr, nullptr), S_OK);
    EXPECT_EQ(Take(doc), u"Probe Object");
    TYPEATTR* type = nullptr;
    ASSERT_EQ(info->GetTypeAttr(&type), S_OK);
    EXPECT_EQ(type->typekind, TKIND_COCLASS);
    EXPECT_EQ(type->wTypeFlags, TYPEFLAG_FCANCREATE);
    info->ReleaseTypeAttr(type);
    info->Release();

    ASSERT_EQ(library->GetTypeInfo(0, &info), S_OK);
    BSTR name = nullptr;
    // Member id 4 is Fail's id in probeMethods. Id 5 belongs to no method, so it gives
    // TYPE_E_ELEMENTNOTFOUND.
    ASSERT_EQ(info->GetDocumentation(4, &name, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(Take(name), u"Fail");
    EXPECT_EQ(info->GetDocumentation(5, &name, nullptr, nullptr, nullptr), TYPE_E_ELEMENTNOTFOUND);
    info->Release();
    EXPECT_EQ(library->GetTypeInfoOfGuid(GUID_NULL, &info), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(library->GetTypeInfo(2, &info), TYPE_E_ELEMENTNOTFOUND);
    library->Release();

    // A file that cannot be loaded gives TYPE_E_CANTLOADLIBRARY and leaves the out pointer null.
    EXPECT_EQ(LoadTypeLib(u"/nonexistent/library.so", &library), TYPE_E_CANTLOADLIBRARY);
    EXPECT_EQ(library, nullptr);
}

TEST_F(TypeLibTest, RegistrationWritesItsKeys)
{
    ITypeLib* library = nullptr;
    ASSERT_EQ(LoadProbeTypeLib(&library), S_OK);
    // Registers under a given path rather than the file the library was loaded from, so the keys
    // below can be compared with fixed text. The null help folder lets HELPDIR come from that
    // path.
    ASSERT_EQ(RegisterTypeLib(library, u"/opt/kit/libthings.so", nullptr), S_OK);
    const std::string version = "TypeLib\\" + FormatGuid(LIBID_Probe) + "\\1.0";
    auto text = [](const std::string& path) {
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return std::string("(no key)");
        // The expected values all fit in 64 bytes, and the zeroed buffer keeps the text
        // terminated.
        char buffer[64] = {};
        DWORD size = sizeof buffer;
        const LONG status = RegQueryValueEx(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
        RegCloseKey(key);
        return status == ERROR_SUCCESS ? std::string(buffer) : std::string("(no value)");
    };
    EXPECT_EQ(text(version), "Probe Library");
    // "409" is the library's lcid 0x409 written in hex. HELPDIR is the folder of the registered
    // path, "/opt/kit", because no help folder was passed.
    EXPECT_EQ(text(version + "\\409\\win32"), "/opt/kit/libthings.so");
    EXPECT_EQ(text(version + "\\FLAGS"), "0");
    EXPECT_EQ(text(version + "\\HELPDIR"), "/opt/kit");

    // A registry that cannot be written fails the registration.
    setenv("KIT_REGISTRY", (folder_ / "missing" / "registry").c_str(), 1);
    // The registry now names a file in a folder that does not exist, so the write fails. Stderr is
    // captured because the failure is reported there. TearDown resets the registry and unsets the
    // variable.
    testing::internal::CaptureStderr();
    EXPECT_EQ(RegisterTypeLib(library, u"/opt/kit/libthings.so", nullptr), TYPE_E_REGISTRYACCESS);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write"), std::string::npos);
    library->Release();
}

} // namespace
