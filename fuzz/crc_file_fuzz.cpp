// The CRC file (PRAXOTEK.CRC): the input is the file; records are looked up for two keys and
// checked in read mode, then in auto mode (which appends a record when there is none).

#include "FuzzSupport.h"

#include "diagnostics/device/CrcFile.h"
#include "diagnostics/framework/OptionRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct Probe {
    std::uint32_t key;
    std::uint16_t mode;
};

constexpr Probe PROBES[] = {{0x12345678, 0x0112}, {0x00000000, 0x0003}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::WriteScratchFile("PRAXOTEK.CRC", data, size);
    for (const Probe& probe : PROBES) {
        int found = -1;
        const std::uint32_t crc = crc_file_lookup(path.c_str(), probe.key, probe.mode, &found);
        if (found != 0 && found != 1)
            std::abort();
        if (!found && crc != 0)
            std::abort();
        std::uint32_t stored = 1;
        g_options.crc_file_mode = CRC_FILE_READ;
        const int read = crc_file_check(path.c_str(), probe.key, probe.mode, 0xCAFEF00D, &stored);
        if (read != CRC_CHECK_MATCH && read != CRC_CHECK_MISMATCH && read != CRC_CHECK_READ_ONLY)
            std::abort();
        g_options.crc_file_mode = CRC_FILE_AUTO;
        crc_file_check(path.c_str(), probe.key, probe.mode, 0xCAFEF00D, &stored);
    }
    return 0;
}
