#pragma once
// Keeps the colour text screen after the program: when the program has ended through its
// normal exit and the machine goes, the 32 KiB at 0xB8000 (eight pages of character and
// attribute bytes) are written to a file, so that a caller can see what the screen showed
// at the end. A machine that goes without the program's exit (a refused configuration, a
// test's machine), an abnormal end and an abort that runs no destructor write nothing. The
// file is written only as a regular file (or /dev/null, standard output or error, a
// terminal): a device, a FIFO or a folder of that name, also through a link, is a
// configuration error. A name that is not the runner's own file when the program ends (a
// link to a file, a file with another name, another user's file: base/OutputFile.h) is
// left as it is, standard error says why, and the program ends with
// dos::refused_file_exit_code. The screen never replaces a file of the run (RunFiles.h):
// naming the configuration file, a file it names or one of the program's files known
// before the run (whether or not it is there yet) is a configuration error; one that is
// that only at the end (the log named with -f) is not written, and standard error says why.
//
// Configuration key (README.md):
//   screen.dump   the file to write

#include "host/sim/Config.h"
#include "host/sim/Machine.h"

#include <string>

namespace sim {

void install_text_screen_dump(machine& m, const std::string& file_name);
void install_text_screen_dump(machine& m, config& settings);

}  // namespace sim
