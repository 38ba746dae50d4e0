#include "host/com/ComModule.h"

#include <climits>
#include <cstdlib>

#include <dlfcn.h>

void ComModule::Init(const void* addressInModule)
{
    fileName_.clear();
    Dl_info info{};
    if (!dladdr(addressInModule, &info) || !info.dli_fname)
        return;
    char resolved[PATH_MAX];
    if (realpath(info.dli_fname, resolved))
        fileName_ = resolved;
}

void ComModule::Term() { fileName_.clear(); }
