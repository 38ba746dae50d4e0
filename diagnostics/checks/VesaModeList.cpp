/*
 * Marks each entry of the BIOS mode list in place, setting exclusion bits in its top four bits.
 * The marks are: no information or support, unfit depth or resolution, a depth that vesa_seq
 * leaves out, or a mode selected in the mode bitmap. Any mark lifts an entry above VESA_LAST_MODE,
 * so the sequence code skips it.
 */
#include "diagnostics/checks/VesaTests.h"

#include "diagnostics/framework/OptionRecord.h"
#include "diagnostics/platform/VbeServices.h"

namespace {

// The mark of a supported mode's depth: unfit depths, and the depths vesa_seq leaves out.
std::uint16_t depth_mark(std::uint8_t bits_per_pixel)
{
    struct depth_bit {
        std::uint8_t bits;
        std::uint32_t left_out;
    };
    static constexpr depth_bit depths[] = {{8, VESA_SEQ_SKIP_8BIT},
                                           {15, VESA_SEQ_SKIP_15BIT},
                                           {16, VESA_SEQ_SKIP_16BIT},
                                           {24, VESA_SEQ_SKIP_24BIT},
                                           {32, VESA_SEQ_SKIP_32BIT}};
    for (const depth_bit& depth : depths)
        if (bits_per_pixel == depth.bits)
            return (g_options.vesa_seq & depth.left_out) ? VESA_MARK_DEPTH_LEFT_OUT : 0;
    // Depths other than 8, 15, 16, 24 and 32 bits count as unfit, whatever vesa_seq says.
    return VESA_MARK_UNFIT;
}

} // namespace

int mode_excluded_by_selection(std::uint16_t mode)
{
    // The mask drops the top four bits, so a marked entry such as 0x4111 is checked as mode 0x111.
    const std::uint16_t number = mode & 0xFFF;
    if (number < 0x101 || number > VESA_LAST_MODE)
        return 0;
    return mode_is_selected(number) ? 1 : 0;
}

int build_vesa_mode_list(std::span<std::uint16_t, VESA_MODE_LIST_SIZE> list)
{
    if (!get_vbe_mode_list(list.data(), list.size()))
        return 0;
    for (std::uint16_t& entry : list) {
        // The terminator itself stays unmarked, so vesa_list_count still finds the list's end.
        if (entry == VESA_LIST_END)
            break;
        VesaModeInfo info{};
        const int read = read_vesa_mode_info(entry, &info);
        std::uint16_t marks = 0;
        if (read && vesa_mode_supported(info))
            marks |= depth_mark(info.bits_per_pixel);
        else
            marks |= VESA_MARK_NO_INFO;
        // This check also runs after a failed read. The resolution is then 0, so such an entry
        // carries both VESA_MARK_NO_INFO and VESA_MARK_UNFIT.
        if (info.x_resolution < 640 || info.y_resolution < 400)
            marks |= VESA_MARK_UNFIT;
        if ((g_options.vesa_seq & VESA_SEQ_SKIP_SELECTED) && mode_excluded_by_selection(entry))
            marks |= VESA_MARK_SELECTED;
        // OR-ing keeps the mode number in the low bits, so sort_modes can still order marked
        // entries by number.
        entry |= marks;
    }
    return 1;
}
