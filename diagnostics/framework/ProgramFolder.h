#pragma once
// The folder of the program's own file, where the files shipped with it lie (the blit
// test's bitmaps). Taken from the program's path as the command line gives it; a path
// without a folder means the current folder.

#include "diagnostics/framework/OptionFileNames.h"

// Keeps the folder part of `program_path` (up to and with its last '/' or '\'); a null
// path, one without a folder or one whose folder does not fit a name buffer leaves the
// current folder.
void set_program_folder(const char* program_path);

// Back to the current folder.
void reset_program_folder();

// The path of the file `name` beside the program; 0 (out empty) when it does not fit.
int program_file_path(const char* name, char (&out)[FILE_NAME_SIZE]);
