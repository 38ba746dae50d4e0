#pragma once
// The chipset gate: which gated options the host bridge's family allows, as a mask of gate
// bits. 0x2000 enables the debug help, 0x4000 the crc_file value auto, 0x1800 the number
// values of vesa_seq and vesa_mode.

#include <cstdint>

inline constexpr std::uint32_t GATE_DEBUG_HELP = 0x2000;
inline constexpr std::uint32_t GATE_CRC_AUTO = 0x4000;
inline constexpr std::uint32_t GATE_VESA_TESTS = 0x1800;

// The mask for a family flag.
std::uint32_t family_option_mask_for(std::uint32_t family);

// The mask for the host bridge found on this machine.
std::uint32_t family_option_mask();
