#pragma once
// A resource that a program file does not hold.

#include "scriptvalues/Except_Base.h"

DECLARE_EXCEPT_KIND(Except_MissingResource);
