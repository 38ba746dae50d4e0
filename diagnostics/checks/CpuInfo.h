#pragma once
// The processor information test: vendor, type, family, model, stepping, serial number,
// brand, clock frequency, core ratio and bus speed, and with xcpu the feature flags.
//   CpuInfoTest.cpp       the handler and cpu_information_subtest
//   CpuidLeaves.cpp       cpuid_supported, cpuid_query, read_cpuid_leaves
//   CpuBrandTable.cpp     the processor product names by brand index
//   CpuClocks.cpp         read_cpu_clocks and the bus clock tables
//   CpuFeatures.cpp       print_cpu_features
//   CpuClockEstimate.cpp  tsc_sample, estimate_cpu_clock

#include <cstdint>

inline constexpr char CPU_VENDOR_QUARN[] = "GenuineQuarn";
inline constexpr std::uint32_t CPUID_NOT_READ = 0xFFFFFFFF;
inline constexpr std::uint32_t CPUID_EXTENDED_BASE = 0x80000000;

struct CpuidInfo {
    std::uint32_t max_standard_leaf = CPUID_NOT_READ;   // leaf 0 EAX
    std::uint32_t max_extended_leaf = CPUID_NOT_READ;   // leaf 0x80000000 EAX
    char vendor[16] = {};                              // leaf 0 EBX, EDX, ECX, then zeros
    std::uint32_t signature = 0;                       // leaf 1 EAX
    std::uint32_t serial_high = 0;                     // leaf 3 EDX
    std::uint32_t serial_low = 0;                      // leaf 3 ECX
    std::uint32_t features2 = 0;                       // leaf 1 ECX
    std::uint32_t features1 = 0;                       // leaf 1 EDX
    std::uint32_t leaf2[4] = {};                       // leaf 2 EAX, EBX, ECX, EDX
    std::uint32_t brand_info = 0;                      // leaf 1 EBX (brand index in 7:0)
    char brand[48] = {};                               // leaves 0x80000002-0x80000004

    std::uint32_t stepping() const { return signature & 0xF; }
    std::uint32_t model() const { return (signature >> 4) & 0xF; }
    std::uint32_t family() const { return (signature >> 8) & 0xF; }
    std::uint32_t type() const { return (signature >> 12) & 0x3; }
    std::uint32_t brand_index() const { return brand_info & 0xFF; }
};

struct CpuidRegisters {
    std::uint32_t eax, ebx, ecx, edx;
};

int cpuid_supported();
CpuidRegisters cpuid_query(std::uint32_t leaf);
// Fills `info`; the maximum standard leaf, or -1 without CPUID. Leaves above the maxima the
// processor reports are not queried (their fields stay 0).
std::int32_t read_cpuid_leaves(CpuidInfo& info);

// The maker's product name for a brand index and signature, or null when there is none.
const char* cpu_brand_name(std::uint32_t brand_index, std::uint32_t signature);

// Bus clock (MHz) and core ratio from the model-specific registers of families 6 and 15;
// 1 when the family is known and its registers read, else 0 (ratio and bus 0).
int read_cpu_clocks(std::uint32_t signature, double* bus_mhz, std::uint32_t* ratio);
// The family tables: family 6 by register 0xCD bits 2:0; family 15 by register 0x2C.
double family6_bus_clock(std::uint64_t msr_cd);
double family15_bus_clock(std::uint64_t msr_2c, std::uint32_t signature);

void print_cpu_features(const CpuidInfo& info);

// One measurement of the time-stamp counter against the DOS clock: elapsed hundredths of a
// second and counter ticks; returns the ticks.
std::uint32_t tsc_sample(std::uint32_t* elapsed, std::uint32_t* ticks);
// The clock estimate from five measurements, snapped to a known clock.
std::uint32_t estimate_cpu_clock();
// The estimate of one measurement (0 for an elapsed time of 0) and the snapping to the
// known clocks.
std::uint32_t clock_estimate(std::uint32_t ticks, std::uint32_t elapsed);
std::uint32_t nearest_known_clock(std::uint32_t average);
// Elapsed hundredths between two DOS times of day given as seconds x 100 + hundredths.
std::uint32_t elapsed_hundredths(std::uint32_t start, std::uint32_t end);

int cpu_information_subtest();
