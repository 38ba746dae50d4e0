/*
 * Passes the signal to std::raise, so the process's handler for it runs.
 */
#include "host/dos/Break.h"

namespace dos {

void raise_break(int signal_number) { std::raise(signal_number); }

}  // namespace dos
