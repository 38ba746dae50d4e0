/*
 * Logs a fixed memory report. The size and frequency come from the host bridge's message port, the
 * graphics and TSEG sizes from PCI configuration bytes, and the stolen size from the chipset
 * manager. The small tables and helpers turn raw bit fields into megabytes and names, and
 * test_memory_info wraps the subtest in its subsection.
 */
#include "diagnostics/device/CMMgr.h"
#include "diagnostics/framework/Framework.h"
#include "diagnostics/platform/PciConfig.h"
#include "diagnostics/checks/InfoTests.h"
#include "diagnostics/checks/MemoryInfo.h"

namespace {

const char* const technology_names[3] = {"DDR (Dual Data Rate)", "DDR2 (Dual Data Rate 2)", "DDR3 (Dual Data Rate 3)"};

const char* const frequency_names[17] = {"400", "533", "667",  "800",  "1067",           "1333",
                                         "1600", "Quarn Reserved", "Quarn Reserved", "Quarn Reserved",
                                         "400",  "533", "667",  "800",  "1067",           "Quarn Reserved",
                                         "ERROR! Index range"};

constexpr double MEGABYTE = 1048576.0;

// Bits 7-4 pick the size and codes 8-15 give 0; for example, 0x30 gives code 3, which is 8 MB.
int graphics_megabytes(std::uint8_t control)
{
    static const int sizes[8] = {0, 1, 4, 8, 16, 32, 48, 64};
    const unsigned code = control >> 4;
    return code < 8 ? sizes[code] : 0;
}

// Bits 2-1 pick the size; for example, 0x04 gives index 2, which is 8 MB, and index 3 gives 0.
int tseg_megabytes(std::uint8_t control)
{
    static const int sizes[4] = {1, 2, 8, 0};
    return sizes[(control >> 1) & 3];
}

}  // namespace

// The command goes to 0xD0 before 0xD4 is read, because 0xD4 holds the answer to that command.
std::uint32_t read_message_port(std::uint32_t command)
{
    std::uint32_t result = 0;
    pci_write_config_dword(0, 0, 0, 0xD0, command);
    pci_read_config_dword(0, 0, 0, 0xD4, &result);
    return result;
}

// Codes 0-6 index their own names; any other code goes to entry 16, the range error text.
int memory_frequency_index(std::uint32_t code) { return code < 7 ? static_cast<int>(code) : 16; }

const char* memory_frequency_name(int index) { return index >= 0 && index < 17 ? frequency_names[index] : frequency_names[16]; }

int system_memory_subtest()
{
    begin_subtest("System Memory Information Subtest ");
    const std::uint32_t size_result = read_message_port(MESSAGE_MEMORY_SIZE);
    // Bit 3 weighs 2 and bit 4 weighs 1, so the index runs 0-3 and the size runs 256-2048 MB; bit
    // 3 set with bit 4 clear gives 1024 MB.
    const unsigned index = ((size_result >> 3) & 1) * 2 + ((size_result >> 4) & 1);
    const double size = static_cast<double>(256u << index);
    const int technology = (size_result & (1u << 12)) ? 0 : 1;

    std::uint8_t graphics_control = 0;
    pci_read_config_byte(0, 2, 0, 0x52, &graphics_control);
    const int graphics = graphics_megabytes(graphics_control);

    const std::uint32_t frequency_result = read_message_port(MESSAGE_MEMORY_FREQUENCY);
    // Low three bits of 0 give "400", 2 give "533", and any other value gives code 3, "800".
    const std::uint32_t code = (frequency_result & 7) == 0 ? 0 : (frequency_result & 7) == 2 ? 1 : 3;

    std::uint8_t smram = 0;
    pci_read_config_byte(mchBus, mchDevice, 0, 0x9E, &smram);
    const int tseg = tseg_megabytes(smram);

    LogPrint("System Memory Info:\n");
    LogPrint("\tPhysical Memory Size:\t\t%d MB\n", static_cast<int>(size));
    // stolenSize is in bytes, hence the division; for example, 1024 MB with 8 MB stolen and 1 MB
    // of TSEG gives 1015 MB.
    if (size > 0)
        LogPrint("\t    Top of Low Usable DRAM:\t%.0f MB\n", size - g_cmmgr().stolenSize / MEGABYTE - tseg);
    else
        LogPrint("\t    Top of Low Usable DRAM:\t%s\n", "Not Available");
    LogPrint("\t    Allocated to TSEG:\t\t%d MB\n", tseg);
    LogPrint("\t    Allocated To Graphics:\t%ld MB\n", static_cast<long>(graphics));
    LogPrint("\nPhysical Configuration:\n");
    LogPrint("\tChannel A:\n");
    LogPrint("\t    DIMM not supported\n");
    LogPrint("\n\tDRAM Technology:\n");
    LogPrint("\t    Channel A:\t\t\t%s\n", technology_names[technology]);
    LogPrint("\t    System Memory Frequency:\t%s MHz\n", memory_frequency_name(memory_frequency_index(code)));
    return end_subtest();
}

std::int32_t test_memory_info(TestEntry*)
{
    begin_subsection("Memory Information (memory_info) ");
    system_memory_subtest();
    return end_subsection();
}
