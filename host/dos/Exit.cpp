#include "host/dos/Exit.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace dos {

void exit_program(int code) {
    std::fflush(nullptr);
    std::exit(code);
}

void abort_program_now() {
    // Streams are flushed so that an aborted run keeps what it wrote; nothing else runs.
    std::fflush(nullptr);
    _exit(abort_exit_code);
}

}  // namespace dos
