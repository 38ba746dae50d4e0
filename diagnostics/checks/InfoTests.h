#pragma once
// The information tests: the handlers of the test-table rows pci_info, cpu_info,
// memory_info, bios_info, bios_crc and ddc_info. Each follows the framework's handler
// protocol and returns the stop flag.
//   PciInfoTest.cpp     pci_info     (PciInfo.h)
//   CpuInfoTest.cpp     cpu_info     (CpuInfo.h)
//   MemoryInfoTest.cpp  memory_info  (MemoryInfo.h)
//   BiosInfoTest.cpp    bios_info    (BiosTests.h)
//   BiosCrcTest.cpp     bios_crc     (BiosTests.h)
//   DdcInfoTest.cpp     ddc_info     (DdcInfo.h, EdidDecoder.h)

#include "diagnostics/framework/TestEntry.h"

#include <cstdint>

std::int32_t test_pci_info(TestEntry* entry);
std::int32_t test_cpu_info(TestEntry* entry);
std::int32_t test_memory_info(TestEntry* entry);
std::int32_t test_bios_info(TestEntry* entry);
std::int32_t test_bios_crc(TestEntry* entry);
std::int32_t test_ddc_info(TestEntry* entry);
