#include "host/win/Icon.h"

HICON LoadIcon(HINSTANCE module, const char* name)
{
    // The icon's handle is its resource: it stays valid as long as the module is open,
    // and the program's own module never closes.
    HRSRC resource = FindResource(module, name, RT_ICON);
    return reinterpret_cast<HICON>(const_cast<ResourceEntry*>(resource));
}

const ResourceEntry* IconResource(HICON icon) { return reinterpret_cast<const ResourceEntry*>(icon); }
