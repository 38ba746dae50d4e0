#pragma once
// DOS services through interrupt 21h with the one shared register block (cleared before
// each use).

#include <cstdint>

// major x 100 + minor (DOS 6.22 gives 622).
uint16_t get_dos_version();
// 1 when an expanded-memory manager's character device opens.
int emm_driver_present();
// Free bytes of the current drive; 0 when DOS cannot tell.
uint32_t free_disk_space();
