// The blit test's bitmap loader: the input is the bitmap file, drawn into the simulated PC's
// memory through load_bitmap_rgb565 with a pitch of 1280 bytes and a room of 1 MB. The 4 KB
// after the room must stay as they were, and a refused picture must leave the room's first
// 4 KB untouched.

#include "FuzzSupport.h"

#include "diagnostics/checks/BitmapLoader.h"
#include "host/dos/Backend.h"
#include "host/dos/Memory.h"
#include "host/sim/DefaultMachine.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::uint32_t DESTINATION = 0x400000;
constexpr std::uint32_t PITCH = 1280;
constexpr std::uint32_t ROOM = 0x100000;
constexpr std::uint32_t GUARD = 0x1000;
constexpr std::uint8_t GUARD_BYTE = 0xA5;
constexpr std::uint8_t ROOM_BYTE = 0x5A;

void InstallMachine()
{
    static const bool installed = [] {
        dos::install_backend(sim::build_default_machine());
        dos::fill_linear(DESTINATION + ROOM, GUARD_BYTE, GUARD);
        return true;
    }();
    (void)installed;
}

bool Filled(std::uint32_t address, std::uint8_t value)
{
    std::vector<std::uint8_t> bytes(GUARD);
    dos::copy_from_linear(address, bytes);
    return std::all_of(bytes.begin(), bytes.end(), [value](std::uint8_t b) { return b == value; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InstallMachine();
    const std::string path = fuzz::WriteScratchFile("PICTURE.BMP", data, size);
    dos::fill_linear(DESTINATION, ROOM_BYTE, GUARD);
    const int drawn = load_bitmap_rgb565(path.c_str(), DESTINATION, PITCH, ROOM);
    if (drawn != 0 && drawn != 1)
        std::abort();
    if (!Filled(DESTINATION + ROOM, GUARD_BYTE))
        std::abort();   // written outside the room
    if (drawn == 0 && !Filled(DESTINATION, ROOM_BYTE))
        std::abort();   // refused, yet written
    return 0;
}
