#pragma once
// The type library that the library carries (resource TYPELIB 1): library Vantrix with the
// interface IMultiSelectionBox and the class MultiSelectionBox.

#include "host/com/TypeLib.h"

const TypeLibDescription& VantrixTypeLib();
