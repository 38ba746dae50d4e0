/*
 * Both key calls forward to the installed backend without buffering.
 */
#include "host/dos/Keyboard.h"

#include "host/dos/Backend.h"

namespace dos {

bool key_available() { return current_backend().key_available(); }
int read_key() { return current_backend().read_key(); }

}  // namespace dos
