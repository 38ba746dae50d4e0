/*
 * Calls the video BIOS through interrupt 10h with one shared register block: fresh_regs takes the
 * cleared block and sets AX, regs reaches the same block for the other inputs and outputs, and
 * call_video_bios issues the interrupt and returns AX. Functions that pass a table give the BIOS a
 * DOS buffer at ES:DI, offset 0, and copy the table out after the call. The controller block is
 * fetched once and cached with its far pointers turned into block offsets; the mode list, mode
 * information and OEM revision all read that cached copy.
 */
#include "diagnostics/platform/VbeServices.h"

#include "base/ByteOrder.h"
#include "diagnostics/platform/DpmiServices.h"
#include "diagnostics/platform/VbeModeInfoLayout.h"
#include "diagnostics/platform/VideoBios.h"
#include "host/dos/Memory.h"
#include "host/dos/RealModeRegisters.h"

#include <array>
#include <cstring>
#include <span>

namespace {

constexpr uint16_t VBE_OK = 0x004F;
constexpr uint16_t VIDEO_BIOS_OK = 0x005F;
constexpr uint8_t VIDEO_INT = 0x10;
constexpr std::size_t MODE_SCAN_LIMIT = 111;
// Far pointers of the controller block: OEM string, mode list, vendor, product, revision.
constexpr std::size_t FAR_POINTERS[] = {0x06, 0x0E, 0x16, 0x1A, 0x1E};
constexpr std::size_t MODE_LIST_POINTER = 0x0E;
constexpr std::size_t OEM_REVISION = 0x14;

// The shared register block of the video services, taken (cleared) by each call.
RealModeRegisters* current = nullptr;

struct ControllerCache {
    std::array<uint8_t, VBE_CONTROLLER_INFO_SIZE> block{};
    bool filled = false;
};

ControllerCache& cache()
{
    static ControllerCache instance;
    return instance;
}

// A DOS block for one call; freed at the end of the scope.
class DosBuffer {
public:
    // size_ caps every copy: 33 paragraphs give 528 bytes, room for the 512-byte controller block;
    // 16 give 256 for the 255-byte mode copy.
    explicit DosBuffer(uint16_t paragraphs) : size_(paragraphs * 16u)
    {
        ok_ = alloc_dos_block(paragraphs, &segment_, &selector_) == 1;
    }
    ~DosBuffer()
    {
        if (ok_)
            free_dos_block(selector_);
    }
    DosBuffer(const DosBuffer&) = delete;
    DosBuffer& operator=(const DosBuffer&) = delete;

    bool ok() const { return ok_; }
    uint16_t segment() const { return segment_; }
    // The block is reached through its real-mode segment: segment 0x2000 is linear 0x20000.
    uint32_t linear() const { return uint32_t{segment_} << 4; }
    void read(std::span<uint8_t> out) const { dos::copy_from_linear(linear(), out.first(std::min<std::size_t>(out.size(), size_))); }
    void write(std::span<const uint8_t> in) const { dos::copy_to_linear(linear(), in.first(std::min<std::size_t>(in.size(), size_))); }

private:
    uint32_t size_;
    uint16_t segment_ = 0;
    uint16_t selector_ = 0;
    bool ok_ = false;
};

RealModeRegisters& fresh_regs(uint16_t ax)
{
    current = &video_bios_block();
    current->set_ax(ax);
    return *current;
}

RealModeRegisters& regs()
{
    // Dereferences the block set by the latest fresh_regs, so every call must begin with
    // fresh_regs before it uses regs.
    return *current;
}

uint16_t call_video_bios()
{
    real_mode_interrupt(VIDEO_INT, current);
    return current->ax();
}

// Point the BIOS at a DOS buffer (ES:DI, offset 0).
void point_at(const DosBuffer& buffer)
{
    regs().es = buffer.segment();
    regs().set_di(0);
}

// A far pointer becomes its offset into the block when it points inside the block, else 0.
void pointer_to_offset(uint8_t* block, std::size_t field, uint32_t block_linear)
{
    const uint16_t offset = ReadLe16(block + field);
    const uint16_t segment = ReadLe16(block + field + 2);
    // Example: with the block at linear 0x20000, the pointer 2000:0022 becomes offset 0x22, while
    // one into segment C000h becomes 0. The segment half is zeroed so the field then reads as a
    // plain offset.
    const uint32_t target = (uint32_t{segment} << 4) + offset;
    const bool inside = target >= block_linear && target - block_linear < VBE_CONTROLLER_INFO_SIZE;
    WriteLe16(block + field, inside ? static_cast<uint16_t>(target - block_linear) : 0);
    WriteLe16(block + field + 2, 0);
}

// Visits the cached mode list, at most `limit` entries, never past the block's end.
template <typename Visit>
void for_each_listed_mode(std::size_t limit, Visit visit)
{
    const uint8_t* block = cache().block.data();
    // The field was rewritten by pointer_to_offset, so 0 means the BIOS gave the list outside the
    // block and there is nothing to visit.
    const std::size_t start = ReadLe16(block + MODE_LIST_POINTER);
    if (start == 0)
        return;
    // at + 1 < 512 keeps both bytes of each entry in the block; the walk ends at 0xFFFF or when
    // the visitor returns false.
    for (std::size_t i = 0, at = start; i < limit && at + 1 < VBE_CONTROLLER_INFO_SIZE; ++i, at += 2) {
        const uint16_t mode = ReadLe16(block + at);
        if (mode == 0xFFFF || !visit(mode))
            return;
    }
}

int copy_block_call(uint16_t ax, uint8_t bl, uint16_t paragraphs, uint8_t* out, std::size_t bytes)
{
    if (out == nullptr)
        return 0;
    DosBuffer buffer(paragraphs);
    if (!buffer.ok())
        return 0;
    fresh_regs(ax).set_bl(bl);
    point_at(buffer);
    if (call_video_bios() != VBE_OK)
        return 0;
    // Copies bytes, clamped to the buffer: 17 paragraphs (272 bytes) for the 256-byte read, 3 (48
    // bytes) for the 32-byte one.
    buffer.read({out, bytes});
    return 1;
}

} // namespace

void reset_vbe_controller_cache()
{
    cache() = ControllerCache{};
}

int get_vbe_controller_info(uint8_t* out)
{
    ControllerCache& c = cache();
    if (!c.filled) {
        DosBuffer buffer(33);
        if (!buffer.ok())
            return 0;
        // Writing "VBE2" into the buffer before 4F00h asks the BIOS for the VBE 2.0 form of the
        // block.
        const uint8_t request[] = {'V', 'B', 'E', '2'};
        buffer.write(request);
        fresh_regs(0x4F00);
        point_at(buffer);
        // On failure nothing is cached, so the next call asks the BIOS again.
        if (call_video_bios() != VBE_OK)
            return 0;
        std::array<uint8_t, VBE_CONTROLLER_INFO_SIZE> block{};
        buffer.read(block);
        for (std::size_t field : FAR_POINTERS)
            pointer_to_offset(block.data(), field, buffer.linear());
        c.block = block;
        c.filled = true;
    }
    if (out != nullptr)
        std::memcpy(out, c.block.data(), VBE_CONTROLLER_INFO_SIZE);
    return 1;
}

int get_vbe_mode_list(uint16_t* out, std::size_t capacity)
{
    if (out == nullptr || capacity == 0 || !get_vbe_controller_info(nullptr))
        return 0;
    std::size_t count = 0;
    bool fitted = true;
    for_each_listed_mode(VBE_CONTROLLER_INFO_SIZE, [&](uint16_t mode) {
        // One slot stays for the 0xFFFF terminator: with capacity 3, a list of two modes fits and
        // returns 1; a third mode makes it return 0 with two stored.
        if (count + 1 >= capacity) {
            fitted = false;
            return false;
        }
        out[count++] = mode;
        return true;
    });
    // Also written when the block holds no list, which returns 1 with out[0] = 0xFFFF.
    out[count] = 0xFFFF;
    return fitted ? 1 : 0;
}

int get_vbe_mode_info(uint16_t mode, uint8_t* out)
{
    if (out == nullptr || !get_vbe_controller_info(nullptr))
        return 0;
    bool listed = false;
    for_each_listed_mode(MODE_SCAN_LIMIT, [&](uint16_t m) {
        // Stops at the first match; a mode listed only past entry 111 counts as unlisted.
        listed = m == mode;
        return !listed;
    });
    if (!listed)
        return 0;
    DosBuffer buffer(16);
    if (!buffer.ok())
        return 0;
    fresh_regs(0x4F01).set_cx(mode);
    point_at(buffer);
    if (call_video_bios() != VBE_OK)
        return 0;
    buffer.read({out, VBE_MODE_INFO_COPY});
    return 1;
}

int get_mode_summary(uint16_t mode, ModeSummary* out)
{
    std::array<uint8_t, VBE_MODE_INFO_COPY> info{};
    if (out == nullptr || !get_vbe_mode_info(mode, info.data()))
        return 0;
    out->mode = mode;
    out->attributes = vbe_field(info, vbe_mode_info::attributes);
    out->width = vbe_field(info, vbe_mode_info::x_resolution);
    out->height = vbe_field(info, vbe_mode_info::y_resolution);
    out->bitsPerPixel = vbe_field(info, vbe_mode_info::bits_per_pixel);
    out->linearPitch = vbe_field(info, vbe_mode_info::linear_bytes_per_line);
    // Fixed, not read from the block: 4 is bit 2, the 60 Hz bit of ModeSummary::refresh.
    out->refresh = 4;
    return 1;
}

int get_vbe_oem_revision(uint16_t* out)
{
    if (out == nullptr || !get_vbe_controller_info(nullptr))
        return 0;
    *out = ReadLe16(cache().block, OEM_REVISION);
    return 1;
}

int get_vbe_pm_info(uint8_t sub_function, uint8_t* version, uint8_t* states)
{
    fresh_regs(0x4F10).set_bl(sub_function);
    if (call_video_bios() != VBE_OK)
        return 0;
    if (version)
        *version = regs().bl();
    if (states)
        *states = regs().bh();
    return 1;
}

int get_ddc_capabilities(uint16_t unit, uint8_t* transfer_time, uint8_t* levels)
{
    fresh_regs(0x4F15).set_bl(0x00);
    regs().set_cx(unit);
    if (call_video_bios() != VBE_OK)
        return 0;
    if (transfer_time)
        *transfer_time = regs().bh();
    if (levels)
        *levels = regs().bl();
    return 1;
}

int read_edid_block(uint16_t unit, uint16_t block, uint8_t* out)
{
    if (out == nullptr)
        return 0;
    DosBuffer buffer(9);
    if (!buffer.ok())
        return 0;
    fresh_regs(0x4F15).set_bl(0x01);
    regs().set_cx(unit);
    regs().set_dx(block);
    point_at(buffer);
    if (call_video_bios() != VBE_OK)
        return 0;
    buffer.read({out, 128});
    return 1;
}

int get_flat_panel_supplemental_info(uint8_t* out)
{
    return copy_block_call(0x4F11, 0x00, 17, out, 256);
}

int get_flat_panel_info(uint8_t* out)
{
    return copy_block_call(0x4F11, 0x01, 3, out, 32);
}

int set_cursor_position(uint8_t row, uint8_t column, uint8_t page)
{
    fresh_regs(0).set_ah(0x02);
    regs().set_dh(row);
    regs().set_dl(column);
    regs().set_bh(page);
    // The result of AH=02h is not checked, so this returns 1 on every call.
    call_video_bios();
    return 1;
}

int get_rom_build_number(char* out)
{
    if (out == nullptr)
        return 0;
    fresh_regs(0x5F01);
    if (call_video_bios() != VIDEO_BIOS_OK) {
        // All five bytes are zeroed, an empty string: the one output this function writes on
        // failure.
        std::memset(out, 0, 5);
        return 0;
    }
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>(regs().ebx >> (24 - 8 * i));
    out[4] = '\0';
    return 1;
}

int get_display_device_state(uint16_t* out)
{
    if (out == nullptr)
        return 0;
    // BX 0200h is tried first with its answer in CH; when it fails, BX 0100h with its answer in
    // CL; when both fail, out gets 0.
    fresh_regs(0x5F64).set_bx(0x0200);
    if (call_video_bios() == VIDEO_BIOS_OK) {
        *out = regs().ch();
        return 1;
    }
    fresh_regs(0x5F64).set_bx(0x0100);
    if (call_video_bios() == VIDEO_BIOS_OK) {
        *out = regs().cl();
        return 1;
    }
    *out = 0;
    return 0;
}

int get_display_devices(uint16_t* out)
{
    if (out == nullptr)
        return 0;
    fresh_regs(0x5F64).set_bx(0x0100);
    const bool ok = call_video_bios() == VIDEO_BIOS_OK;
    *out = ok ? regs().cx() : 0;
    return ok ? 1 : 0;
}

int set_display_devices(uint16_t devices)
{
    if (devices == 0)
        return 0;
    const uint16_t masked = devices & 0x3F3F;
    fresh_regs(0x5F64).set_bx(0x0001);
    // Only bits in 0x3F3F are passed on; a masked value of exactly 0x0100 is sent as 1.
    regs().set_cx(masked == 0x0100 ? 1 : masked);
    return call_video_bios() == VIDEO_BIOS_OK ? 1 : 0;
}
