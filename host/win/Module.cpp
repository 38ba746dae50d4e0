/*
 * Maps the module and resource calls onto the process's files. Running modules (the program and
 * its shared libraries) are made once per path and kept in a map for the life of the process.
 * LoadLibraryEx instead makes a separate module marked `dataFile`, which FreeLibrary deletes. A
 * running module's resources are read from its file on first lookup; a data-file module reads them
 * when opened. An HRSRC points into its module's ResourceSection, so LoadResource and
 * SizeofResource need no module.
 */
#include "host/win/Module.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <dlfcn.h>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

// The running modules (the program and its shared libraries), by path; they live as long
// as the process.
std::map<std::string, std::unique_ptr<HINSTANCE__>>& RunningModules()
{
    static std::map<std::string, std::unique_ptr<HINSTANCE__>> modules;
    return modules;
}

HMODULE RunningModule(const std::string& path)
{
    // operator[] inserts an empty slot on the first lookup of a path, so each path gets one module
    // and the same handle ever after.
    auto& slot = RunningModules()[path];
    if (!slot) {
        slot = std::make_unique<HINSTANCE__>();
        slot->path = path;
    }
    return slot.get();
}

std::string ProgramPath()
{
    char buffer[PATH_MAX];
    // readlink writes no terminator; the string is built from the returned length. A failure gives
    // an empty path, and GetModuleHandle(nullptr) then returns null.
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    return std::string(buffer, static_cast<std::size_t>(n));
}

HMODULE ModuleOrProgram(HMODULE module)
{
    return module ? module : GetModuleHandle(nullptr);
}

const ResourceSection* ResourcesOf(HMODULE module)
{
    module = ModuleOrProgram(module);
    if (!module)
        return nullptr;
    // The read is tried once: a failed read still sets `resourcesRead` and leaves an empty
    // section, so later lookups find nothing without retrying.
    if (!module->resourcesRead) {
        module->resourcesRead = true;
        if (auto section = ResourceSection::ReadFile(module->path))
            module->resources = std::move(*section);
    }
    return &module->resources;
}

} // namespace

HMODULE GetModuleHandle(const char* moduleName)
{
    // Only the null name, the program itself, is answered; any named module gives null.
    if (moduleName)
        return nullptr;
    std::string path = ProgramPath();
    return path.empty() ? nullptr : RunningModule(path);
}

BOOL GetModuleHandleEx(DWORD flags, const char* moduleNameOrAddress, HMODULE* module)
{
    if (!module)
        return FALSE;
    *module = nullptr;
    if (!(flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS)) {
        *module = GetModuleHandle(moduleNameOrAddress);
        return *module ? TRUE : FALSE;
    }
    Dl_info info{};
    if (!dladdr(moduleNameOrAddress, &info) || !info.dli_fname || !*info.dli_fname)
        return FALSE;
    char resolved[PATH_MAX];
    // realpath merges the different names of one file into one module; when it fails, the name
    // dladdr reported is used as is.
    std::string path = realpath(info.dli_fname, resolved) ? resolved : info.dli_fname;
    // The program itself may be reported by the name it was started with.
    const std::string program = ProgramPath();
    *module = RunningModule(path == program || path.empty() ? program : path);
    return TRUE;
}

DWORD GetModuleFileName(HMODULE module, char* fileName, DWORD size)
{
    module = ModuleOrProgram(module);
    if (!module || !fileName || size == 0)
        return 0;
    // The path is cut to leave room for the NUL: a 10-character path with `size` 5 copies 4
    // characters and returns 4.
    const std::size_t n = std::min<std::size_t>(module->path.size(), size - 1);
    std::memcpy(fileName, module->path.data(), n);
    fileName[n] = '\0';
    return static_cast<DWORD>(n);
}

HMODULE LoadLibraryEx(const char* path, void* /*reserved*/, DWORD /*flags*/)
{
    if (!path || !*path)
        return nullptr;
    auto section = ResourceSection::ReadFile(path);
    if (!section)
        return nullptr;
    auto* module = new HINSTANCE__;
    module->path = path;
    module->dataFile = true;
    // The resources are already loaded here, so ResourcesOf never rereads the file; `dataFile`
    // lets FreeLibrary delete the module.
    module->resourcesRead = true;
    module->resources = std::move(*section);
    return module;
}

BOOL FreeLibrary(HMODULE module)
{
    // A running module is not freed but still reports TRUE; a null module gives FALSE.
    if (!module || !module->dataFile)
        return module ? TRUE : FALSE;
    delete module;
    return TRUE;
}

HRSRC FindResource(HMODULE module, const char* name, const char* type)
{
    const ResourceSection* resources = ResourcesOf(module);
    if (!resources || !name || !type)
        return nullptr;
    // Type and name may each be an integer id or a text; ResourceId::FromArgument takes either.
    return resources->Find(ResourceId::FromArgument(type), ResourceId::FromArgument(name));
}

HGLOBAL LoadResource(HMODULE /*module*/, HRSRC resource)
{
    // The handle is the entry's byte pointer itself, so LockResource hands it back unchanged.
    return resource ? resource->data.data() : nullptr;
}

const void* LockResource(HGLOBAL data)
{
    return data;
}

DWORD SizeofResource(HMODULE /*module*/, HRSRC resource)
{
    return resource ? static_cast<DWORD>(resource->data.size()) : 0;
}
