#pragma once
// The library's module state: its module (the instance that carries its resources: the
// form description and the type library) and the lock count of live objects and class
// factory locks (ComModule). Made when the library is loaded.

#include "host/com/ComModule.h"
#include "host/win/WinTypes.h"

ComModule& VantrixModule();
// The library's own module (resources are looked up in it).
HMODULE VantrixInstance();
