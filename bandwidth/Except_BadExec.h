#pragma once
// A program file whose resources cannot be read.

#include "scriptvalues/Except_Base.h"

DECLARE_EXCEPT_KIND(Except_BadExec);
