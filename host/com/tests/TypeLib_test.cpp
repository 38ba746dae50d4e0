#include "ComTestRegistry.h"

#include "host/com/ComMemory.h"
#include "host/com/TypeLib.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr GUID LibId{0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};
constexpr GUID ClassId{0x11111112, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};
constexpr GUID InterfaceId{0x11111113, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};
constexpr TypeLibParam countOut[] = {{"itemCnt", "long*", PARAMFLAG_FOUT | PARAMFLAG_FRETVAL}};
constexpr TypeLibMethod methods[] = {{"GetItemCnt", 10, countOut}};
constexpr TypeLibInterface interfaces[] = {{"IThing", InterfaceId, 1, 0, "Interface for Thing", "IUnknown", 0, methods}};
constexpr TypeLibClass classes[] = {{"Thing", ClassId, 1, 0, "Thing Object", TYPEFLAG_FCANCREATE, "IThing"}};
constexpr TypeLibDescription description = {"Things", LibId, 1, 0, 0x409, "Things Library", nullptr, interfaces, classes};

using TypeLibTest = ComTestRegistry;

std::u16string Take(BSTR text)
{
    std::u16string copy(text ? text : u"");
    SysFreeString(text);
    return copy;
}

TEST_F(TypeLibTest, DescribesItsTypes)
{
    ITypeLib* library = nullptr;
    ASSERT_EQ(CreateTypeLibFromDescription(description, &library), S_OK);
    EXPECT_EQ(library->GetTypeInfoCount(), 2u);
    TLIBATTR* attributes = nullptr;
    ASSERT_EQ(library->GetLibAttr(&attributes), S_OK);
    EXPECT_EQ(attributes->guid, LibId);
    EXPECT_EQ(attributes->wMajorVerNum, 1);
    EXPECT_EQ(attributes->lcid, 0x409u);
    library->ReleaseTLibAttr(attributes);

    ITypeInfo* info = nullptr;
    ASSERT_EQ(library->GetTypeInfoOfGuid(ClassId, &info), S_OK);
    BSTR doc = nullptr;
    ASSERT_EQ(info->GetDocumentation(MEMBERID_NIL, nullptr, &doc, nullptr, nullptr), S_OK);
    EXPECT_EQ(Take(doc), u"Thing Object");
    TYPEATTR* type = nullptr;
    ASSERT_EQ(info->GetTypeAttr(&type), S_OK);
    EXPECT_EQ(type->typekind, TKIND_COCLASS);
    EXPECT_EQ(type->wTypeFlags, TYPEFLAG_FCANCREATE);
    info->ReleaseTypeAttr(type);
    info->Release();

    ASSERT_EQ(library->GetTypeInfo(0, &info), S_OK);
    BSTR name = nullptr;
    ASSERT_EQ(info->GetDocumentation(10, &name, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(Take(name), u"GetItemCnt");
    EXPECT_EQ(info->GetDocumentation(11, &name, nullptr, nullptr, nullptr), TYPE_E_ELEMENTNOTFOUND);
    info->Release();
    EXPECT_EQ(library->GetTypeInfoOfGuid(GUID_NULL, &info), TYPE_E_ELEMENTNOTFOUND);
    EXPECT_EQ(library->GetTypeInfo(2, &info), TYPE_E_ELEMENTNOTFOUND);
    library->Release();

    EXPECT_EQ(LoadTypeLib(u"/nonexistent/library.so", &library), TYPE_E_CANTLOADLIBRARY);
    EXPECT_EQ(library, nullptr);
}

TEST_F(TypeLibTest, RegistrationWritesAndRemovesItsKeys)
{
    ITypeLib* library = nullptr;
    ASSERT_EQ(CreateTypeLibFromDescription(description, &library), S_OK);
    ASSERT_EQ(RegisterTypeLib(library, u"/opt/kit/libthings.so", nullptr), S_OK);
    const std::string version = "TypeLib\\{11111111-2222-3333-4444-555555555555}\\1.0";
    auto text = [](const std::string& path) {
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return std::string("(no key)");
        char buffer[64] = {};
        DWORD size = sizeof buffer;
        const LONG status = RegQueryValueEx(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
        RegCloseKey(key);
        return status == ERROR_SUCCESS ? std::string(buffer) : std::string("(no value)");
    };
    EXPECT_EQ(text(version), "Things Library");
    EXPECT_EQ(text(version + "\\409\\win32"), "/opt/kit/libthings.so");
    EXPECT_EQ(text(version + "\\FLAGS"), "0");
    EXPECT_EQ(text(version + "\\HELPDIR"), "/opt/kit");

    EXPECT_EQ(UnRegisterTypeLib(LibId, 1, 0, 0x409, SYS_WIN32), S_OK);
    EXPECT_EQ(text("TypeLib\\{11111111-2222-3333-4444-555555555555}"), "(no key)");
    EXPECT_EQ(UnRegisterTypeLib(LibId, 1, 0, 0x409, SYS_WIN32), TYPE_E_REGISTRYACCESS);

    // A registry that cannot be written fails the registration.
    setenv("KIT_REGISTRY", (folder_ / "missing" / "registry").c_str(), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(RegisterTypeLib(library, u"/opt/kit/libthings.so", nullptr), TYPE_E_REGISTRYACCESS);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write"), std::string::npos);
    library->Release();
}

} // namespace
