#pragma once
// The chipset families: the host bridge ("MCH") and the graphics device ("GFX") are told by
// their PCI device identifiers (vendor 0x8086). Each family code is one bit. Detection tries
// the families of a table from the top, each with its identifiers in order, and takes the
// first family one of whose identifiers is present; no match gives 0.
//
// The chipset manager (CMMgr in diagnostics/device) keeps the two detected codes and
// answers CMMgr::MchFamily / CMMgr::GfxFamily with `family_query`.

#include <cstdint>
#include <span>

inline constexpr uint16_t CHIPSET_VENDOR = 0x8086;
inline constexpr uint32_t FAMILY_SUPPORTED = 0x80000;

struct ChipsetFamily {
    uint32_t code;
    std::span<const uint16_t> device_ids;
};

// The two tables, in search order.
std::span<const ChipsetFamily> mch_family_table();
std::span<const ChipsetFamily> gfx_family_table();

// Searches the PCI buses for the families of `table`; on a match writes where the device
// was found and returns its family code, else returns 0 and leaves bus and device alone.
uint32_t detect_family(std::span<const ChipsetFamily> table, uint16_t* bus, uint16_t* device);

// CMMgr::MchFamily / GfxFamily: with code 0 the detected family (`stored`); with a
// non-zero code and the debug option on, the family becomes that code and is returned;
// otherwise the code when it equals the detected family, else 0.
uint32_t family_query(uint32_t& stored, uint32_t code, bool debug_option);
