#include "host/dos/Exit.h"

#include "host/dos/Backend.h"
#include "host/dos/TerminalKeyboard.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace dos {

namespace {

bool exit_under_way = false;

[[noreturn]] void end_program(int code, bool normal) {
    std::fflush(nullptr);
    // An exit asked for while the exit path runs the statics' destructors (an abort there)
    // must not start a second exit path: the program ends at once with that code.
    if (exit_under_way) {
        restore_terminal_now();
        _exit(code);
    }
    exit_under_way = true;
    if (normal && backend_installed()) code = current_backend().program_exit(code);
    std::exit(code);
}

}  // namespace

void exit_program(int code) { end_program(code, true); }

void exit_program_abnormally(int code) { end_program(code, false); }

void abort_program_now() {
    // Streams are flushed so that an aborted run keeps what it wrote, and the terminal gets
    // its settings back; nothing else runs.
    std::fflush(nullptr);
    restore_terminal_now();
    _exit(abort_exit_code);
}

}  // namespace dos
