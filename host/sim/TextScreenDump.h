#pragma once
// Keeps the colour text screen after the program: when the machine is destroyed (the
// program's exit) the 32 KiB at 0xB8000 (eight pages of character and attribute bytes)
// are written to a file, so that a caller can see what the screen showed at the end. An
// abort that runs no destructor writes nothing.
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
