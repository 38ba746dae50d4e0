#pragma once
// The class factory of MultiSelectionBox: it lives as long as the library; its references
// do not count in the lock count, LockServer does.

#include "host/com/ClassFactory.h"

IClassFactory& MultiSelectionBoxFactory();
