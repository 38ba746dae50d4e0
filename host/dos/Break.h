#pragma once
// The break signals. DOS raises the run time's SIGINT for Ctrl-C and SIGBREAK for
// Ctrl-Break; here they are SIGINT and SIGQUIT. A backend that sees Ctrl-C or Ctrl-Break
// during a keyboard call (with break checking on) raises the signal with `raise_break`.

#include <csignal>

namespace dos {

constexpr int signal_interrupt = SIGINT;  // Ctrl-C
constexpr int signal_break = SIGQUIT;     // Ctrl-Break

void raise_break(int signal_number);

}  // namespace dos
