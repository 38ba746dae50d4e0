// The host-bridge and graphics-device family tables, in search order.

#include "diagnostics/platform/ChipsetFamily.h"

#include <array>

namespace {

// Each family's identifiers are tried left to right. Every family code in the tables below is a
// single bit, from 0x80000 down to 0x1.
constexpr std::array<uint16_t, 1> mch_80000{0x4110};
constexpr std::array<uint16_t, 1> mch_20000{0xA000};
constexpr std::array<uint16_t, 1> mch_40000{0xA010};
constexpr std::array<uint16_t, 3> mch_2000{0x29C0, 0x29D0, 0x29B0};
constexpr std::array<uint16_t, 1> mch_4000{0x2A00};
constexpr std::array<uint16_t, 6> mch_800{0x2980, 0x2990, 0x29A0, 0x2972, 0x2971, 0x2981};
constexpr std::array<uint16_t, 1> mch_400{0x27A0};
constexpr std::array<uint16_t, 2> mch_200{0x2770, 0x2771};
constexpr std::array<uint16_t, 2> mch_100{0x2588, 0x2589};
constexpr std::array<uint16_t, 2> mch_80{0x2590, 0x2591};
constexpr std::array<uint16_t, 2> mch_40{0x2580, 0x2581};
constexpr std::array<uint16_t, 2> mch_20{0x2570, 0x2571};
constexpr std::array<uint16_t, 2> mch_10{0x3580, 0x3584};
// 0x3578 is listed here and under 0x4. Because 0x8 is searched first, a device with that
// identifier is reported as family 0x8, and 0x4 is found only through 0x3575.
constexpr std::array<uint16_t, 2> mch_8{0x2560, 0x3578};
constexpr std::array<uint16_t, 2> mch_4{0x3575, 0x3578};
constexpr std::array<uint16_t, 1> mch_2{0x1130};
constexpr std::array<uint16_t, 4> mch_1{0x7121, 0x7123, 0x7125, 0x7127};

// The search order is the order of this array. detect_family returns the first entry with any
// identifier on the bus, so an entry's place decides the result when a machine carries devices of
// two families. The first three run 0x80000, 0x20000, 0x40000, not by descending value.
const ChipsetFamily mch_table[] = {
    {0x80000, mch_80000}, {0x20000, mch_20000}, {0x40000, mch_40000}, {0x2000, mch_2000}, {0x4000, mch_4000},
    {0x800, mch_800},     {0x400, mch_400},     {0x200, mch_200},     {0x100, mch_100},   {0x80, mch_80},
    {0x40, mch_40},       {0x20, mch_20},       {0x10, mch_10},       {0x8, mch_8},       {0x4, mch_4},
    {0x2, mch_2},         {0x1, mch_1},
};

// The graphics lists use the same codes in the same order as the host-bridge lists. As a result,
// the MCH and GFX detections return bits of the same scale.
constexpr std::array<uint16_t, 1> gfx_80000{0x4102};
constexpr std::array<uint16_t, 1> gfx_20000{0xA001};
constexpr std::array<uint16_t, 1> gfx_40000{0xA011};
constexpr std::array<uint16_t, 3> gfx_2000{0x29C2, 0x29D2, 0x29B2};
constexpr std::array<uint16_t, 1> gfx_4000{0x2A02};
constexpr std::array<uint16_t, 2> gfx_800{0x2982, 0x2992};
constexpr std::array<uint16_t, 2> gfx_400{0x27A2, 0x27A6};
constexpr std::array<uint16_t, 2> gfx_200{0x2772, 0x2776};
constexpr std::array<uint16_t, 1> gfx_100{0x258A};
constexpr std::array<uint16_t, 1> gfx_80{0x2592};
constexpr std::array<uint16_t, 1> gfx_40{0x2582};
constexpr std::array<uint16_t, 1> gfx_20{0x2572};
constexpr std::array<uint16_t, 2> gfx_10{0x3582, 0x3586};
constexpr std::array<uint16_t, 1> gfx_8{0x2562};
constexpr std::array<uint16_t, 1> gfx_4{0x3577};
constexpr std::array<uint16_t, 1> gfx_2{0x1132};
constexpr std::array<uint16_t, 4> gfx_1{0x7120, 0x7122, 0x7124, 0x7126};

const ChipsetFamily gfx_table[] = {
    {0x80000, gfx_80000}, {0x20000, gfx_20000}, {0x40000, gfx_40000}, {0x2000, gfx_2000}, {0x4000, gfx_4000},
    {0x800, gfx_800},     {0x400, gfx_400},     {0x200, gfx_200},     {0x100, gfx_100},   {0x80, gfx_80},
    {0x40, gfx_40},       {0x20, gfx_20},       {0x10, gfx_10},       {0x8, gfx_8},       {0x4, gfx_4},
    {0x2, gfx_2},         {0x1, gfx_1},
};

}  // namespace

// The spans view static arrays, so they stay valid for the whole run.
std::span<const ChipsetFamily> mch_family_table() { return mch_table; }
std::span<const ChipsetFamily> gfx_family_table() { return gfx_table; }
