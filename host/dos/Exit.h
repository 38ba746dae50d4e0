#pragma once
// How the program ends: the normal exit (the installed backend is told, Backend.h
// `program_exit`; destructors of statics run, streams flushed; an exit asked for from
// inside those destructors ends the program at once with its code); the abnormal end of a
// program that gave up on its run (the same, but the backend is not told, so that it keeps
// nothing of the run); and the abort that runs no destructor, restores nothing but the
// terminal's settings (TerminalKeyboard.h) and exits with 255.

namespace dos {

[[noreturn]] void exit_program(int code);
[[noreturn]] void exit_program_abnormally(int code);
[[noreturn]] void abort_program_now();

constexpr int abort_exit_code = 255;

// The status of a run that would have written a file that is not the runner's own (a link
// to a file, a file with another name, another user's file; base/OutputFile.h): that of a
// run whose log cannot be created.
constexpr int refused_file_exit_code = 3;

}  // namespace dos
