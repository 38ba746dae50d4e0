#pragma once
// What decides whether the program may touch the hardware, and what it does around the run.

#include <cstdint>

// The six start-up checks in their fixed order; each failing check prints its line on
// standard output. 1 when all passed.
int check_startup_requirements();

// 1 when bit 1 of the host bridge's configuration byte 0x50 is clear: the integrated
// graphics device is the active display adapter.
int integrated_graphics_active();

// Makes sure the CRC file exists: emptied for crc_file create, else created empty when it
// cannot be read; only ever as a regular file (a device or a FIFO of that name is left alone).
// False when the name that would be emptied or created is not the runner's own file (a link
// to a file, a file with another name, another user's file): it is left as it is, standard
// error says why (CRC_REFUSED_WARNING), and the run must not begin.
bool prepare_crc_file();

inline constexpr const char CRC_REFUSED_WARNING[] = "The CRC file is not written: ";
