#pragma once
// The simulated PC's processor as the configuration describes it. By default a
// "GenuineQuarn" processor of family 6 (signature 0x6F2) with a brand string, and the
// model-specific registers of its family: 0x17 (platform), 0xCD (bus clock code 5,
// 100 MHz) and 0x198 (core ratio 20), so that it reports 2.00 GHz; every other register
// faults.
//
//   cpu.vendor = TEXT                    the 12-character vendor text (leaf 0)
//   cpu.signature = 0xNNN                leaf 1 EAX
//   cpu.brand_index = N                  leaf 1 EBX bits 7:0
//   cpu.features = 0xEDX:0xECX           leaf 1 EDX and ECX
//   cpu.max_leaf = N, cpu.max_extended_leaf = 0x8000000N
//   cpu.brand = TEXT                     the brand string (leaves 0x80000002-4)
//   cpu.leaf.LLLLLLLL = A:B:C:D          any leaf's four registers (hexadecimal)
//   cpu.msr.NNN = VALUE or none          a model-specific register (hexadecimal index)

#include "host/sim/Config.h"
#include "host/sim/Machine.h"

namespace sim {

void install_processor(machine& m, config& settings);

}  // namespace sim
