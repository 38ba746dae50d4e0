/*
 * Opens names for reading and closes handles through the installed backend; a null name fails
 * before the backend is reached.
 */
#include "host/dos/Files.h"

#include "host/dos/Backend.h"

namespace dos {

bool open_read(const char* name, uint16_t& handle) {
    if (name == nullptr) return false;
    return current_backend().open_read(name, handle);
}

bool close_handle(uint16_t handle) { return current_backend().close(handle); }

}  // namespace dos
