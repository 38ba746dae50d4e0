// The run time end to end with the probe component: regsvr registers it into the test's
// registry, clients create it by class id and read its ProgID, a failing method's error record
// reaches _com_error, and after unregistering creation fails.

#include "ComTestRegistry.h"
#include "ErrorRecordTexts.h"
#include "component/ProbeComponent.h"

#include "host/com/Activation.h"
#include "host/com/ComMemory.h"
#include "host/com/ComPtr.h"
#include "host/com/ProgId.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Declares IProbePtr, the smart pointer these tests use for the probe.
_COM_SMARTPTR_TYPEDEF(IProbe, IID_IProbe);

// The fixture's base supplies the test's registry (registry_) and a scratch folder (folder_).
class ComEndToEnd : public ComTestRegistry {
protected:
    // Runs regsvr on the probe with the test's registry; its exit status.
    static int Regsvr(const char* flag)
    {
        // Both paths are single-quoted for the shell, and standard output is discarded while
        // standard error still shows.
        const std::string command = std::string("'") + KIT_REGSVR + "' " + flag + " '" + KIT_PROBE_LIBRARY +
                                    "' >/dev/null";
        const int status = std::system(command.c_str());
        // A run ended by a signal yields -1, which matches no expected status.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static HRESULT CanUnloadNow()
    {
        // RTLD_NOLOAD returns a handle only when the library is already loaded, so this never
        // loads it.
        void* handle = dlopen(KIT_PROBE_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
        if (!handle)
            return E_UNEXPECTED; // not loaded
        auto function = reinterpret_cast<DllCanUnloadNowFunction>(dlsym(handle, "DllCanUnloadNow"));
        // A library without the export also gives E_UNEXPECTED.
        const HRESULT hr = function ? function() : E_UNEXPECTED;
        // Balances the reference the NOLOAD dlopen added.
        dlclose(handle);
        return hr;
    }
};

TEST_F(ComEndToEnd, RegisteredProbeIsCreatedByClassIdAndNamesItsProgId)
{
    IProbePtr unregistered;
    // The test's registry starts without the class.
    EXPECT_EQ(unregistered.CreateInstance(CLSID_Probe), REGDB_E_CLASSNOTREG);
    ASSERT_EQ(Regsvr(""), 0);

    // The constructor creates an instance and throws _com_error on failure.
    IProbePtr byClassId(CLSID_Probe);
    byClassId.Call(&IProbe::SetName, "first");
    IProbePtr other;
    ASSERT_EQ(other.CreateInstance(CLSID_Probe), S_OK);
    other.Call(&IProbe::SetName, "second");
    // GetName fills this buffer, and 16 characters fit both names.
    char name[16];
    byClassId.Call(&IProbe::GetName, name);
    EXPECT_STREQ(name, "first"); // two independent objects
    other.Call(&IProbe::GetName, name);
    EXPECT_STREQ(name, "second");

    LPOLESTR progId = nullptr;
    ASSERT_EQ(ProgIDFromCLSID(CLSID_Probe, &progId), S_OK);
    // The ProgID comes from the probe's own registration.
    EXPECT_EQ(std::u16string(progId), u"KitTest.Probe");
    CoTaskMemFree(progId);

    // The library stays while objects live and agrees to go after the last release.
    EXPECT_EQ(CanUnloadNow(), S_FALSE);
    byClassId.Release();
    other.Release();
    // Only once both objects are released does the library agree to unload.
    EXPECT_EQ(CanUnloadNow(), S_OK);
}

TEST_F(ComEndToEnd, SuccessStatusesDoNotThrowAndFailuresCarryTheRecord)
{
    ASSERT_EQ(Regsvr(""), 0);
    IProbePtr probe(CLSID_Probe);
    // Call returns success statuses, S_FALSE included, instead of throwing.
    EXPECT_EQ(probe.Call(&IProbe::Check, 1), S_OK);
    EXPECT_EQ(probe.Call(&IProbe::Check, 0), S_FALSE);
    try {
        // The message's 0x93 and 0x94 bytes must come back as curly quotes in the description
        // below, so the code-page conversion is checked end to end.
        probe.Call(&IProbe::Fail, "List index out of bounds (\x93" "7\x94)");
        FAIL() << "no _com_error";
    } catch (const _com_error& error) {
        // A method that sets an error record reports DISP_E_EXCEPTION.
        EXPECT_EQ(error.Error(), DISP_E_EXCEPTION);
        EXPECT_EQ(DescriptionOf(error), u"List index out of bounds (\u201C7\u201D)");
        EXPECT_EQ(SourceOf(error), u"KitTest.Probe");
        GUID guid{};
        ASSERT_NE(error.ErrorInfo(), nullptr);
        // The record's GUID is the interface that failed.
        EXPECT_EQ(error.ErrorInfo()->GetGUID(&guid), S_OK);
        EXPECT_EQ(guid, IID_IProbe);
    }
    IErrorInfo* left = nullptr;
    EXPECT_EQ(GetErrorInfo(0, &left), S_FALSE); // the client took the record
}

TEST_F(ComEndToEnd, UnregisteredClassIsNoLongerCreated)
{
    ASSERT_EQ(Regsvr(""), 0);
    {
        // The object is created and released in this block, before unregistering.
        IProbePtr probe(CLSID_Probe);
    }
    ASSERT_EQ(Regsvr("-u"), 0);
    IProbePtr probe;
    EXPECT_EQ(probe.CreateInstance(CLSID_Probe), REGDB_E_CLASSNOTREG);
    HKEY progIdKey = nullptr;
    // Unregistering removes the ProgID key too.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, ProbeProgId, 0, KEY_QUERY_VALUE, &progIdKey), ERROR_FILE_NOT_FOUND);
    try {
        IProbePtr thrown(CLSID_Probe);
        FAIL() << "no _com_error";
    } catch (const _com_error& error) {
        EXPECT_EQ(error.Error(), REGDB_E_CLASSNOTREG);
        // A failed creation carries no error record.
        EXPECT_EQ(error.ErrorInfo(), nullptr);
    }
    LPOLESTR progId = nullptr;
    EXPECT_EQ(ProgIDFromCLSID(CLSID_Probe, &progId), REGDB_E_CLASSNOTREG);
}

TEST_F(ComEndToEnd, TheFactoryFollowsTheRules)
{
    ASSERT_EQ(Regsvr(""), 0);
    IClassFactory* factory = nullptr;
    // Fetches the class object itself, so the factory's rules can be checked one by one.
    ASSERT_EQ(CoGetClassObject(CLSID_Probe, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                               reinterpret_cast<void**>(&factory)),
              S_OK);
    IProbe* probe = nullptr;
    // A null out pointer is rejected first.
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IProbe, nullptr), E_POINTER);
    IProbePtr outer(CLSID_Probe);
    // Any non-null outer object is refused, since the probe cannot be aggregated.
    EXPECT_EQ(factory->CreateInstance(outer.GetInterfacePtr(), IID_IProbe, reinterpret_cast<void**>(&probe)),
              CLASS_E_NOAGGREGATION);
    // An interface the probe lacks gives E_NOINTERFACE and clears the out pointer.
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, reinterpret_cast<void**>(&probe)),
              E_NOINTERFACE);
    EXPECT_EQ(probe, nullptr);
    outer.Release();
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(CanUnloadNow(), S_FALSE); // a locked factory keeps the library
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(CanUnloadNow(), S_OK);
    factory->Release();
    EXPECT_EQ(CoCreateInstance(CLSID_Probe, nullptr, CLSCTX_LOCAL_SERVER, IID_IProbe,
                               reinterpret_cast<void**>(&probe)),
              REGDB_E_CLASSNOTREG); // only in-process servers
}

TEST_F(ComEndToEnd, CreationNeedsAnInitialisedThreadAndAnAbsoluteLoadableLibrary)
{
    ASSERT_EQ(Regsvr(""), 0);
    void* object = nullptr;
    // A new thread has not initialised the run time, so creation fails there. The join keeps the
    // check ahead of the rest of the test.
    std::thread([&] {
        EXPECT_EQ(CoCreateInstance(CLSID_Probe, nullptr, CLSCTX_ALL, IID_IProbe, &object), CO_E_NOTINITIALIZED);
    }).join();

    // Point the class at other libraries.
    const std::string key = "CLSID\\" + FormatGuid(CLSID_Probe) + "\\InprocServer32";
    // Overwrites the class's library path. An ASSERT failure inside the lambda only returns from
    // the lambda.
    auto registerPath = [&](const std::string& path) {
        HKEY inproc = nullptr;
        ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_SET_VALUE, &inproc), ERROR_SUCCESS);
        RegSetValueEx(inproc, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                      static_cast<DWORD>(path.size() + 1));
        RegCloseKey(inproc);
    };
    struct Case {
        std::string path;
        HRESULT hr;
        const char* said;
    } cases[] = {
        {"libcomprobe.so", CO_E_DLLNOTFOUND, "not absolute"},
        {(folder_ / "missing.so").string(), CO_E_DLLNOTFOUND, "cannot load"},
        {"", REGDB_E_CLASSNOTREG, ""},
    };
    // The empty path's expected text is "", which find always finds, so that case checks only the
    // status.
    for (const Case& c : cases) {
        registerPath(c.path);
        testing::internal::CaptureStderr();
        EXPECT_EQ(CoCreateInstance(CLSID_Probe, nullptr, CLSCTX_ALL, IID_IProbe, &object), c.hr) << c.path;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(object, nullptr);
    }
    // A null out pointer gives E_POINTER.
    EXPECT_EQ(CoCreateInstance(CLSID_Probe, nullptr, CLSCTX_ALL, IID_IProbe, nullptr), E_POINTER);
}

// A component library that another user may have put in place or may change is never
// loaded: creation fails, and standard error names the library and says why.
TEST_F(ComEndToEnd, ALibraryAnotherUserMayChangeIsNotLoaded)
{
    // Handing files to another uid needs root.
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can make files and folders of another user's";
    ASSERT_EQ(Regsvr(""), 0);
    // The owner id that the expected messages below quote.
    constexpr uid_t other = 64123;
    const std::filesystem::path theirs = folder_ / "theirs";
    const std::filesystem::path open = folder_ / "open";
    const std::filesystem::path mine = folder_ / "mine";
    // Each folder gets its own copy of the probe library.
    for (const auto& folder : {theirs, open, mine}) {
        std::filesystem::create_directory(folder);
        std::filesystem::copy_file(KIT_PROBE_LIBRARY, folder / "libprobe-copy.so");
    }
    // Three cases: a folder of another user's, a folder every user may write, and a file of
    // another user's inside this user's folder.
    ASSERT_EQ(chown(theirs.c_str(), other, other), 0);
    ASSERT_EQ(chmod(open.c_str(), 0777), 0);
    ASSERT_EQ(chown((mine / "libprobe-copy.so").c_str(), other, other), 0);
    const std::string key = "CLSID\\" + FormatGuid(CLSID_Probe) + "\\InprocServer32";
    const struct {
        std::filesystem::path library;
        std::string why;
    } cases[] = {
        {theirs / "libprobe-copy.so", "'" + theirs.string() + "' belongs to another user (uid 64123)"},
        {open / "libprobe-copy.so", "'" + open.string() + "' may be written by every user"},
        {mine / "libprobe-copy.so",
         "'" + (mine / "libprobe-copy.so").string() + "' belongs to another user (uid 64123)"},
    };
    // Each case points the class at its copy, then expects E_ACCESSDENIED and exactly one stderr
    // line naming the library and the reason.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library);
        HKEY inproc = nullptr;
        ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_SET_VALUE, &inproc), ERROR_SUCCESS);
        const std::string path = c.library.string();
        RegSetValueEx(inproc, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                      static_cast<DWORD>(path.size() + 1));
        RegCloseKey(inproc);
        void* object = nullptr;
        testing::internal::CaptureStderr();
        EXPECT_EQ(CoCreateInstance(CLSID_Probe, nullptr, CLSCTX_ALL, IID_IProbe, &object), E_ACCESSDENIED);
        const std::string said = testing::internal::GetCapturedStderr();
        // Ownership is reported for the folder in the first case and for the file in the third.
        EXPECT_EQ(said, "class " + FormatGuid(CLSID_Probe) + ": the library '" + path + "' is not loaded: " + c.why +
                            "\n");
        EXPECT_EQ(object, nullptr);
        EXPECT_EQ(dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "never loaded";
    }
}

// regsvr does not register into a registry that another user may change, and says why.
TEST_F(ComEndToEnd, RegsvrFailsOnARegistryAnotherUserMayChange)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can make folders of another user's";
    const std::filesystem::path theirs = folder_ / "theirs";
    std::filesystem::create_directory(theirs);
    ASSERT_EQ(chown(theirs.c_str(), 64123, 64123), 0);
    const std::filesystem::path registry = theirs / "registry";
    // regsvr inherits the environment through std::system, so this points it at a registry inside
    // the other user's folder.
    setenv("KIT_REGISTRY", registry.c_str(), 1);
    EXPECT_EQ(Regsvr(""), 1);
    // The registry file must not even be created.
    EXPECT_FALSE(std::filesystem::exists(registry)) << "nothing written there";
    // EXPECT rather than ASSERT above means this restore of the fixture's registry runs even when
    // a check fails.
    setenv("KIT_REGISTRY", registry_.c_str(), 1);
}

} // namespace
