#pragma once
// Video BIOS services through real-mode interrupt 10h. A VBE function succeeded when AX
// is 004Fh after the call. This file holds the mode services; the other VBE and video
// BIOS services join it in files of their own (one function group a file).
//   VideoBiosBlock.cpp  the one register block of the interrupt 10h services
//   VideoModes.cpp      set_display_mode, get_display_mode, set_legacy_mode, get_legacy_mode

#include "diagnostics/platform/DpmiServices.h"

#include <cstdint>

// The register block every interrupt 10h service uses, cleared for the caller.
RealModeRegisters& video_bios_block();

// VBE 4F02h with BX = mode & 0x1FF; when that fails and the mode is a legacy one (below
// 0x14), sets it with AH=00h instead. 1 on success.
int set_display_mode(uint16_t mode);
// VBE 4F03h: the mode in BX; when the call fails, AH=0Fh and the mode in AL. Always 1.
int get_display_mode(uint16_t* mode);
// AH=00h, AL=mode; 1 when the mode then reads back.
int set_legacy_mode(uint16_t mode);
// AH=0Fh: the mode in AL. Always 1.
int get_legacy_mode(uint16_t* mode);
