// Reading resources out of a program file.

#include "bandwidth/RcLdr.h"

#include "bandwidth/Except_BadExec.h"
#include "bandwidth/Except_MissingResource.h"

#include <cstdint>

namespace {

// A numeric resource id arrives as a pointer value; this turns it back into the number for the
// message.
int IdOf(const char* p)
{
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(p));
}

[[noreturn]] void ThrowMissing(const char* type, const char* name)
{
    const char* source = "RcLdr::LoadString";
    const char* what = "Unable to find resource";
    // IS_INTRESOURCE tells numeric ids from names, giving four message forms that quote names and
    // print ids as numbers.
    const bool typeText = !IS_INTRESOURCE(type);
    const bool nameText = !IS_INTRESOURCE(name);
    if (typeText && nameText)
        throw Except_MissingResource("Missing resource", source, "%s (type: \"%s\", name: \"%s\")",
                                     what, type, name);
    if (typeText)
        throw Except_MissingResource("Missing resource", source, "%s (type: \"%s\", id: %d)", what,
                                     type, IdOf(name));
    if (nameText)
        throw Except_MissingResource("Missing resource", source, "%s (type: %d, name: \"%s\")",
                                     what, IdOf(type), name);
    throw Except_MissingResource("Missing resource", source, "%s (type: %d, id: %d)", what,
                                 IdOf(type), IdOf(name));
}

} // namespace

RcLdr::RcLdr(HMODULE module)
{
    // The extra zeroed character keeps a path that fills ModulePathLimit terminated.
    char path[ModulePathLimit + 1] = {};
    if (GetModuleFileName(module, path, ModulePathLimit) == 0)
        throw Except_BadExec("Bad executable", "RcLdr::RcLdr()", "Unable to parse %s as file",
                             "(Copy of resource)");
    // The file is mapped for its resources only; none of its code runs.
    module_ = LoadLibraryEx(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module_ == nullptr)
        throw Except_BadExec("Bad executable", "RcLdr::RcLdr()", "Unable to parse %s as file",
                             path);
}

RcLdr::~RcLdr()
{
    if (module_ != nullptr)
        FreeLibrary(module_);
}

DWORD RcLdr::LoadString(RcResource& holder, const char* type, const char* name)
{
    // Cleared first, so a throw leaves the holder empty.
    holder.Clear();
    HRSRC resource = FindResource(module_, name, type);
    if (resource == nullptr)
        ThrowMissing(type, name);
    HGLOBAL loaded = LoadResource(module_, resource);
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr)
        ThrowMissing(type, name);
    // The data points into the module this loader maps, which the destructor frees, so callers
    // must copy it while the loader lives.
    holder.data = data;
    holder.handle = resource;
    holder.size = SizeofResource(module_, resource);
    return holder.size;
}
