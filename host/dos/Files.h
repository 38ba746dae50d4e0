#pragma once
// DOS file handles for names opened for reading (device names included). Ordinary files
// that the program writes (the log, metrics) go through the C run time's streams.

#include <cstdint>

namespace dos {

bool open_read(const char* name, uint16_t& handle);
bool close_handle(uint16_t handle);

}  // namespace dos
