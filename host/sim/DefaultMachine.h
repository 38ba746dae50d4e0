#pragma once
// Building the default simulated PC and installing it as the host/dos backend.
//
// `build_machine` makes a machine from a configuration (Config.h; an empty one gives the
// supported platform): the core keys (memory, PCI identifiers, DOS, clock, keyboard, CPU,
// DPMI), then every device installer in DefaultMachine.cpp in order. A device model in
// host/sim adds itself by one call in that list: `install_<device>(machine&, config&)`,
// which takes its own keys from the configuration.

#include "host/sim/Config.h"
#include "host/sim/Machine.h"

#include <memory>
#include <string>
#include <vector>

namespace sim {

// Null with `error` set when a setting is wrong or unknown. `program_files` are the
// program's own files as far as they are known before it runs (RunFiles.h): a setting that
// would have the machine write over one of them is wrong, and so is one that would have it
// write over the configuration's own file or a file the configuration names.
std::unique_ptr<machine> build_machine(config& settings, std::string& error,
                                       std::vector<dos::run_file> program_files = {});
std::unique_ptr<machine> build_default_machine();  // the supported platform, no file

// Reads the file named in PRAXOTEK_SIM (if set), builds the machine and installs it as
// the backend. Returns the machine, or null with `error` set (the backend is then left
// as it was).
machine* install_default_machine(std::string& error, std::vector<dos::run_file> program_files = {});

// The exit status of a program whose simulated PC does not start because its configuration
// is wrong; no run of the program itself ends with it.
constexpr int configuration_error_exit_code = 9;

// Parses a key script (keyboard.keys): characters stand for themselves; escapes \n \r \t
// \e (Esc) \s (blank) \\ \xHH, and ^C (Ctrl-C, a break) and ^B (Ctrl-Break). False for a
// malformed escape.
bool parse_key_script(const std::string& text, std::vector<int>& keys);

}  // namespace sim
