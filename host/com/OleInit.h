#pragma once
// The application framework's start of the component run time: the calling thread joins
// the single-threaded apartment for the rest of the process (it leaves it at exit).

#include "host/win/WinTypes.h"

// TRUE when the thread is in the single-threaded apartment now; FALSE when the run time
// refuses (the thread is already in the other model).
BOOL AfxOleInit();
