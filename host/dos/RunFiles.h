#pragma once
// The files around a run that nothing written during it may replace: the ones the machine
// read to come up (the simulated PC's configuration and the data files it names) and the
// program's own (its INI file, log, metrics and CRC file). The program asks the backend for
// the first kind, so that its log never lands on one of them; it tells the backend the
// second kind, so that what the backend writes at the end (the simulated PC's screen dump)
// lands on none of them.

#include <span>
#include <string>
#include <vector>

namespace dos {

// A file of the run: what names it (a configuration key, an environment variable, the
// program's name for it) and its path.
struct run_file {
    std::string what;
    std::string path;
};

// The first of `files` that writing `output` would replace: the same file (device and
// inode, whatever the spelling or link), unless `output` is a stream that is written
// through without replacing anything (/dev/null, standard output or error, a terminal).
// Null when there is none.
const run_file* file_replaced_by(const std::string& output, std::span<const run_file> files);

// As file_replaced_by, and also the first of `files` that is not there yet but that
// `output` names: the same name in the same folder (whatever the folder's spelling). For an
// output checked before the files it must not replace are made.
const run_file* file_named_by(const std::string& output, std::span<const run_file> files);

// "<output>: the same file as <what> (<path>)", for the message that refuses the output.
std::string describe_replaced_file(const std::string& output, const run_file& file);

// The installed backend's own input files (none without a backend).
std::vector<run_file> machine_input_files();
// Tells the installed backend the program's files (nothing without a backend); each call
// replaces what the previous one told.
void set_program_files(std::vector<run_file> files);

}  // namespace dos
