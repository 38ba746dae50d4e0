// The option-ROM readers (the video BIOS information test's: size, checksum, build date and
// the "$VBT" table's data block) over an image at 0xC0000 of the simulated PC. The input is
// the image, placed as the simulator places a `rom.image` file: the rest of the 128 KB ROM
// window reads all ones, as past a real machine's image; longer inputs are refused.

#include "diagnostics/platform/OptionRomReaders.h"
#include "host/dos/Backend.h"
#include "host/sim/DefaultMachine.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

sim::machine& Machine()
{
    static sim::machine* installed = [] {
        auto machine = sim::build_default_machine();
        sim::machine* raw = machine.get();
        dos::install_backend(std::move(machine));
        return raw;
    }();
    return *installed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > sim::machine_options::option_rom_size)
        return -1;
    std::vector<std::uint8_t> image(sim::machine_options::option_rom_size, 0xFF);
    if (size)
        std::memcpy(image.data(), data, size);
    Machine().memory().load(VIDEO_ROM_ADDRESS, image);

    const std::uint32_t bytes = rom_image_size();
    if (bytes > 512u * 255u)
        std::abort();
    std::uint8_t stored = 0;
    std::uint8_t calculated = 0;
    rom_checksum(0, &stored);
    rom_checksum(1, &calculated);
    char date[16];
    if (rom_build_date(date) == 1 && std::memchr(date, '\0', sizeof date) == nullptr)
        std::abort();
    std::uint8_t block[VBT_BLOCK_COPY];
    find_vbt_block(block);
    return 0;
}
