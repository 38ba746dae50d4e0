#pragma once
// The string table of a module: a resource of type RT_STRING whose name is the string's
// number holds the string's 8-bit text (code page 1252), without a terminating NUL (a text
// ends at its first NUL if it has one).

#include <string>

#include "host/win/Module.h"
#include "host/win/WinTypes.h"

// Copies the string into the buffer (cut to fit, NUL-terminated); the characters copied, 0
// when the module (null: the program's own) has no such string.
int LoadString(HINSTANCE module, UINT id, char* buffer, int bufferMax);
// The program's own string of that number; empty when there is none.
std::string AfxLoadString(UINT id);
