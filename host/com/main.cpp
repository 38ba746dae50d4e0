// regsvr: registers a component library, or unregisters it with -u.
//
//   regsvr [-u] library
//   regsvr -h | --help
//
// Loads the library, calls its DllRegisterServer (DllUnregisterServer with -u) with the
// component run time initialised for the thread, and reports the outcome on standard
// output (success) or standard error (failure). The registry is the one KIT_REGISTRY names,
// else the one in the user's home folder (host/win/Registry.h); with neither there is nothing
// to register in. A change the registry refused fails the run even when the library's entry
// point, which may not look at each call's status, reports success.
// -h and --help print the usage on standard output and end with 0.
// Exit status: 0 done, 1 the registration failed (the entry point failed, or the registry
// has no file, cannot be read, locked or written, or refused the change), 2 bad command
// line, 3 the library does not load, 4 it lacks the entry point.

#include "base/ProgramStart.h"
#include "host/com/Apartment.h"
#include "host/com/ClassFactory.h"
#include "host/win/Registry.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>

namespace {

constexpr const char* kUsage = "usage: regsvr [-u] library\n";

int Usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

bool IsHelpFlag(const char* argument)
{
    return std::strcmp(argument, "-h") == 0 || std::strcmp(argument, "--help") == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (!PrepareProgramStart())
        return 1;
    bool unregister = false;
    const char* library = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (IsHelpFlag(argv[i])) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "-u") == 0)
            unregister = true;
        else if (argv[i][0] == '-' || library)
            return Usage();
        else
            library = argv[i];
    }
    if (!library)
        return Usage();

    // An absolute path, so that the library registers where it really is, and so that the
    // loader does not search for a bare name.
    char resolved[PATH_MAX];
    if (!realpath(library, resolved)) {
        std::fprintf(stderr, "regsvr: cannot load '%s': %s\n", library, std::strerror(errno));
        return 3;
    }
    void* handle = dlopen(resolved, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        std::fprintf(stderr, "regsvr: cannot load '%s': %s\n", resolved, reason ? reason : "unknown reason");
        return 3;
    }
    const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    auto function = reinterpret_cast<DllRegisterServerFunction>(dlsym(handle, entry));
    if (!function) {
        std::fprintf(stderr, "regsvr: '%s' has no entry point %s\n", resolved, entry);
        dlclose(handle);
        return 4;
    }
    if (RegistryFilePath().empty()) {
        std::fprintf(stderr, "regsvr: nothing done: there is no registry file (KIT_REGISTRY and HOME are not set, "
                             "and the user database has no home folder for this user)\n");
        dlclose(handle);
        return 1;
    }
    const HRESULT init = CoInitialize(nullptr);
    const HRESULT hr = function();
    if (SUCCEEDED(init))
        CoUninitialize();
    dlclose(handle);
    if (FAILED(hr)) {
        std::fprintf(stderr, "regsvr: %s in '%s' failed with status 0x%08X\n", entry, resolved,
                     static_cast<unsigned>(hr));
        return 1;
    }
    if (const std::string refused = FirstRegistryRefusal(); !refused.empty()) {
        std::fprintf(stderr, "regsvr: %s in '%s' failed: the registry refused a change (%s)\n", entry, resolved,
                     refused.c_str());
        return 1;
    }
    std::printf("regsvr: %s in '%s' succeeded\n", entry, resolved);
    return 0;
}
