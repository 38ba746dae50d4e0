#include "diagnostics/checks/VesaTests.h"

#include "diagnostics/device/CMMgr.h"
#include "host/dos/Memory.h"

#include <algorithm>

namespace {

// The bytes from the aperture's start that are both inside the aperture window and
// translated to memory.
std::uint64_t mapped_graphics_bytes()
{
    CMMgr& manager = g_cmmgr();
    if (manager.ApertureBase() == 0)
        return 0;
    return std::min<std::uint64_t>(manager.aperture.size, std::uint64_t{manager.gttEntries} * 4096);
}

} // namespace

std::uint32_t vesa_frame_clear_bytes(std::uint32_t pitch, std::uint32_t height)
{
    return static_cast<std::uint32_t>(std::min(std::uint64_t{pitch} * height, mapped_graphics_bytes()));
}

void clear_vesa_frame(std::uint32_t pitch, std::uint32_t height)
{
    const std::uint32_t bytes = vesa_frame_clear_bytes(pitch, height);
    if (bytes != 0)
        dos::fill_linear(g_cmmgr().ApertureBase(), 0, bytes);
}
