// Registration through regsvr: the class's registry entries, the type library it carries
// and registers, registering twice, unregistering, full paths with blanks, and a registry
// that cannot be written.

#include "VantrixTest.h"

#include "selectionbox/IMultiSelectionBox.h"

#include "host/com/CodePage.h"
#include "host/com/ComMemory.h"
#include "host/com/Guid.h"
#include "host/com/TypeLib.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// The class id and the type library id under which the component registers.
const std::string kClsid = "{252D1C7D-A9D2-11D3-914E-0004ACD99DFA}";
const std::string kLibid = "{252D1C7A-A9D2-11D3-914E-0004ACD99DFA}";

// The string value of a key under HKEY_CLASSES_ROOT (null name: its default value), or
// "<missing>".
std::string Value(const std::string& path, const char* name = nullptr)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return "<missing>";
    // Zeroed so that a string read without its terminating zero still ends inside the buffer when
    // it is shorter than the buffer.
    char data[1024] = {};
    DWORD size = sizeof data;
    DWORD type = 0;
    const LSTATUS status = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    // A value of any other type counts as missing, just like an absent key or name.
    return status == ERROR_SUCCESS && type == REG_SZ ? std::string(data) : "<missing>";
}

bool KeyExists(const std::string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

std::string FileText(const std::filesystem::path& path)
{
    // Reads the whole file as bytes, so two reads can be compared exactly.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using RegistrationTest = VantrixTest;

TEST_F(RegistrationTest, RegisteringWritesTheClassProgIdAndTypeLibrary)
{
    ASSERT_EQ(Regsvr(""), 0);
    // The registered path is the canonical full path of the library file.
    const std::string library = std::filesystem::canonical(KIT_VANTRIX_LIBRARY).string();
    const std::string clsid = "CLSID\\" + kClsid;
    struct Entry {
        std::string key;
        const char* name;
        std::string data;
    } entries[] = {
        {clsid, nullptr, "MultiSelectionBox Object"},
        {clsid + "\\InprocServer32", nullptr, library},
        {clsid + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {"Vantrix.MultiSelectionBox", nullptr, "MultiSelectionBox Object"},
        {"Vantrix.MultiSelectionBox\\CLSID", nullptr, kClsid},
        {clsid + "\\ProgID", nullptr, "Vantrix.MultiSelectionBox"},
        {clsid + "\\Version", nullptr, "1.0"},
        {clsid + "\\Typelib", nullptr, kLibid},
        {"TypeLib\\" + kLibid + "\\1.0", nullptr, "Project1 Library"},
        {"TypeLib\\" + kLibid + "\\1.0\\409\\win32", nullptr, library},
    };
    // Each failure names the key and the value it concerns.
    for (const Entry& e : entries)
        EXPECT_EQ(Value(e.key, e.name), e.data) << e.key << " " << (e.name ? e.name : "(default)");

    // registry_ is the fixture's registry file; its bytes after the first registration must equal
    // those after the second.
    const std::string once = FileText(registry_);
    ASSERT_EQ(Regsvr(""), 0);
    EXPECT_EQ(FileText(registry_), once) << "registering twice gives the same entries";
}

TEST_F(RegistrationTest, UnregisteringRemovesTheClassAndKeepsTheTypeLibrary)
{
    ASSERT_EQ(Regsvr(""), 0);
    ASSERT_EQ(Regsvr("-u"), 0);
    // Both the class key and the ProgID key are gone.
    EXPECT_FALSE(KeyExists("CLSID\\" + kClsid));
    EXPECT_FALSE(KeyExists("Vantrix.MultiSelectionBox"));
    EXPECT_TRUE(KeyExists("TypeLib\\" + kLibid + "\\1.0\\409\\win32"));
    EXPECT_EQ(Regsvr("-u"), 0) << "absent keys are no error";
}

TEST_F(RegistrationTest, ALibraryUnderAPathWithABlankIsRegisteredByItsFullPath)
{
    // folder_ is the fixture's working folder; the copy sits under a folder name that contains a
    // blank.
    const std::filesystem::path folder = folder_ / "with blank";
    std::filesystem::create_directories(folder);
    const std::filesystem::path copy = folder / "libvantrix.so";
    std::filesystem::copy_file(KIT_VANTRIX_LIBRARY, copy);
    ASSERT_EQ(Regsvr("", copy.string()), 0);
    // Both the server path and the type library path are the copy's path as it stands, without
    // quotes.
    EXPECT_EQ(Value("CLSID\\" + kClsid + "\\InprocServer32"), copy.string());
    EXPECT_EQ(Value("TypeLib\\" + kLibid + "\\1.0\\409\\win32"), copy.string());
}

TEST_F(RegistrationTest, ARegistryThatCannotBeWrittenFailsTheRegistration)
{
    // Points the registry file into a folder that does not exist; the last argument replaces any
    // earlier value.
    setenv("KIT_REGISTRY", (folder_ / "no-such-folder" / "registry").c_str(), 1);
    // Regsvr answers 1 for a failed registration.
    EXPECT_EQ(Regsvr(""), 1);
    // Unregistering there fails too: a registry that cannot be written (its lock cannot even
    // be made) cannot tell that the registration is gone.
    EXPECT_EQ(Regsvr("-u"), 1);
}

TEST_F(RegistrationTest, TheLibraryCarriesItsTypeLibrary)
{
    ITypeLib* library = nullptr;
    // Loads the type library from the library file itself.
    ASSERT_EQ(LoadTypeLib(AnsiToWide(KIT_VANTRIX_LIBRARY).c_str(), &library), S_OK);
    TLIBATTR* attributes = nullptr;
    ASSERT_EQ(library->GetLibAttr(&attributes), S_OK);
    // Id, version 1.0 and locale must match those the library's type library description declares.
    EXPECT_EQ(FormatGuid(attributes->guid), kLibid);
    EXPECT_EQ(attributes->wMajorVerNum, 1);
    EXPECT_EQ(attributes->wMinorVerNum, 0);
    EXPECT_EQ(attributes->lcid, 0x409u);
    library->ReleaseTLibAttr(attributes);
    BSTR name = nullptr;
    BSTR doc = nullptr;
    BSTR helpFile = nullptr;
    // Index -1 asks for the library's own documentation.
    ASSERT_EQ(library->GetDocumentation(-1, &name, &doc, nullptr, &helpFile), S_OK);
    EXPECT_EQ(std::u16string(name), u"Vantrix");
    EXPECT_EQ(std::u16string(doc), u"Project1 Library");
    EXPECT_EQ(helpFile, nullptr);
    SysFreeString(name);
    SysFreeString(doc);

    // Description() exposes the loaded library's interfaces, methods and parameters.
    const TypeLibDescription& description = library->Description();
    ASSERT_EQ(description.interfaces.size(), 1u);
    const TypeLibInterface& box = description.interfaces[0];
    EXPECT_EQ(box.iid, IID_IMultiSelectionBox);
    EXPECT_STREQ(box.doc, "Interface for MultiSelectionBox Object");
    EXPECT_STREQ(box.base, "IUnknown");
    EXPECT_EQ(box.flags & (TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION), 0);
    const char* names[] = {"SetHeading", "SetMainTitle", "SetMinorTitle", "SetSelTitle",
                           "SetCaption", "SetOKBtnText", "SetCancelBtnText", "AddItem",
                           "ShowModal",  "GetItemCnt",   "GetItem"};
    ASSERT_EQ(box.methods.size(), 11u);
    // Method ids must be 1 to 11 in order.
    for (std::size_t i = 0; i < 11; ++i) {
        EXPECT_STREQ(box.methods[i].name, names[i]);
        EXPECT_EQ(box.methods[i].id, static_cast<MEMBERID>(i + 1));
    }
    // GetItem is the eleventh method and GetItemCnt the tenth.
    const TypeLibMethod& getItem = box.methods[10];
    ASSERT_EQ(getItem.params.size(), 3u);
    EXPECT_STREQ(getItem.params[1].name, "ParentItem");
    EXPECT_EQ(getItem.params[0].flags, PARAMFLAG_NONE);
    EXPECT_EQ(box.methods[9].params[0].flags, PARAMFLAG_FOUT | PARAMFLAG_FRETVAL);

    ITypeInfo* info = nullptr;
    // The class is found by its class id and must be a creatable coclass.
    ASSERT_EQ(library->GetTypeInfoOfGuid(CLSID_MultiSelectionBox, &info), S_OK);
    TYPEATTR* type = nullptr;
    ASSERT_EQ(info->GetTypeAttr(&type), S_OK);
    EXPECT_EQ(type->typekind, TKIND_COCLASS);
    EXPECT_EQ(type->wTypeFlags & TYPEFLAG_FCANCREATE, TYPEFLAG_FCANCREATE);
    info->ReleaseTypeAttr(type);
    ASSERT_EQ(info->GetDocumentation(MEMBERID_NIL, &name, &doc, nullptr, nullptr), S_OK);
    EXPECT_EQ(std::u16string(name), u"MultiSelectionBox");
    EXPECT_EQ(std::u16string(doc), u"MultiSelectionBox Object");
    SysFreeString(name);
    SysFreeString(doc);
    info->Release();
    library->Release();
}

} // namespace
