// The display: the plane the current video mode programmed, scanned out on both pipes once
// every frame (FRAME_US on the virtual clock) while the screen is on (sequencer index 1
// bit 5 clear and register 0x71400 bit 31 clear). Each frame sets the pipes' vertical-blank
// status bit 9. A pipe's CRC, armed by bit 31 of its CRC control register, is computed over
// the picture of the first frame after the one it was armed in, and then sets status bit 12.
// The cursor (control, position and base latched together on the base write) is drawn over
// the plane on the pipe its control bit 28 selects.
//
// Time is taken lazily: the frames that passed are counted when a display register is read.

#include "base/ByteOrder.h"
#include "host/sim/GraphicsDevice.h"

#include <algorithm>

namespace sim {

namespace {

// Block copies are split at every 4 KiB boundary, because each page is translated and looked up on
// its own.
constexpr uint32_t PAGE = 4096;
// A block read or write whose end would pass this byte offset fails as a whole, before any byte is
// moved.
constexpr uint32_t APERTURE_LIMIT = 0x8000000;
constexpr uint32_t VBLANK_SEEN = 1u << 9;
constexpr uint32_t CRC_DONE = 1u << 12;
// The low 16 pipe status bits are write-one-to-clear in write_pipe_status; the upper bits simply
// take the written value.
constexpr uint32_t STATUS_CLEAR_BITS = 0x0000FFFF;
constexpr uint32_t CRC_ENABLE = 0x80000000;
constexpr uint32_t CURSOR_PIPE_B = 0x10000000;
// CRC results are kept and returned as 23-bit values.
constexpr uint32_t CRC_MASK = 0x7FFFFF;
constexpr unsigned CURSOR_SIZE = 64;
// Each 64-pixel cursor row takes 16 bytes: 8 bytes of low plane bits, then 8 bytes of high plane
// bits, one bit per pixel, most significant bit first.
constexpr unsigned CURSOR_ROW_BYTES = 16;

// A register offset with the pipe_stride bit set counts as pipe 1; any other offset counts as pipe
// 0.
unsigned pipe_of(uint32_t offset)
{
    return (offset & gfx_reg::pipe_stride) ? 1 : 0;
}

// Converts one plane pixel to 0xRRGGBB. An 8-bit pixel copies its byte into all three channels, so
// 0x40 becomes 0x404040. A 15- or 16-bit pixel moves each field to the top of its channel and
// leaves the low bits zero, so 16-bit 0xFFFF becomes 0xF8FCF8. A 24- or 32-bit pixel uses the low
// three little-endian bytes, so the fourth byte is ignored. Any other depth is black.
uint32_t to_rgb(const uint8_t* p, uint32_t bpp)
{
    switch (bpp) {
    case 8:
        return uint32_t{p[0]} * 0x010101u;
    case 15: {
        const uint32_t v = ReadLe16(p);
        return (((v >> 10) & 0x1F) << 19) | (((v >> 5) & 0x1F) << 11) | ((v & 0x1F) << 3);
    }
    case 16: {
        const uint32_t v = ReadLe16(p);
        return ((v >> 11) << 19) | (((v >> 5) & 0x3F) << 10) | ((v & 0x1F) << 3);
    }
    case 24:
    case 32:
        return ReadLe24(p);
    default:
        return 0;
    }
}

// CRC-32 (reflected, polynomial 0xEDB88320) over a byte stream, kept to 23 bits.
class crc23 {
public:
    // The branch-free step XORs in the polynomial whenever the bit shifted out was 1: 0u - 1 is
    // all ones and 0u - 0 is zero.
    void add(uint8_t byte)
    {
        value_ ^= byte;
        for (int i = 0; i < 8; ++i)
            value_ = (value_ >> 1) ^ (0xEDB88320u & (0u - (value_ & 1)));
    }
    // The final inversion is the usual CRC-32 one, and then only the low 23 bits are kept.
    uint32_t result() const { return ~value_ & CRC_MASK; }

private:
    uint32_t value_ = 0xFFFFFFFFu;
};

} // namespace

// A display-off fault keeps the screen dark whatever the sequencer and control registers hold.
bool graphics_device::screen_on() const
{
    return !faults_.display_off() && (sequencer_[1] & 0x20) == 0 && (stored(gfx_reg::vga_control) & 0x80000000u) == 0;
}

// Frames are derived from the clock and never stored per tick. For example, if last_frame_ is 3
// and the clock now gives frame 7, 4 vertical blanks are reported to events_, but each status bit
// is set only once and an armed CRC completes only once, from the current picture.
void graphics_device::update_display()
{
    // With no clock callback, no frame ever passes.
    if (!now_us_)
        return;
    const uint64_t frame = now_us_() / FRAME_US;
    if (frame == last_frame_)
        return;
    const uint64_t passed = frame - last_frame_;
    // last_frame_ advances even while the screen is off, so frames that passed while dark are
    // never reported later.
    last_frame_ = frame;
    if (!screen_on())
        return;
    if (events_ != nullptr)
        events_->on_vertical_blanks(passed);
    for (unsigned pipe = 0; pipe < PIPE_COUNT; ++pipe) {
        const uint32_t status = gfx_reg::pipe_status_a + pipe * gfx_reg::pipe_stride;
        store(status, stored(status) | VBLANK_SEEN);
        // A CRC armed in frame N completes only once the counted frame is N+1 or later.
        if (crc_[pipe].armed && frame > crc_[pipe].armed_frame)
            complete_crc(pipe);
    }
}

// The value comes from a pending one-shot value first (which is used up), then a standing forced
// value, then the real picture. Disarming means later frames do not recompute the CRC until it is
// armed again.
void graphics_device::complete_crc(unsigned pipe)
{
    pipe_crc& crc = crc_[pipe];
    crc.armed = false;
    if (crc.forced_once) {
        crc.results = *crc.forced_once;
        crc.forced_once.reset();
    } else {
        crc.results = crc.forced ? *crc.forced : picture_crc(scan_out(pipe));
    }
    const uint32_t status = gfx_reg::pipe_status_a + pipe * gfx_reg::pipe_stride;
    store(status, stored(status) | CRC_DONE);
}

// Passing nullopt removes the standing value. An out-of-range pipe is ignored.
void graphics_device::force_crc(unsigned pipe, std::optional<std::array<uint32_t, 4>> values)
{
    if (pipe < PIPE_COUNT)
        crc_[pipe].forced = values;
}

void graphics_device::force_next_crc(unsigned pipe, std::array<uint32_t, 4> values)
{
    if (pipe < PIPE_COUNT)
        crc_[pipe].forced_once = values;
}

// Uses four channels: red, green, blue, and a fourth that takes each pixel's R, G and B bytes in
// that order. An empty picture leaves every channel at its start value, and each result is then 0.
std::array<uint32_t, 4> graphics_device::picture_crc(std::span<const uint32_t> pixels)
{
    std::array<crc23, 4> channels;
    for (uint32_t rgb : pixels) {
        const uint8_t r = static_cast<uint8_t>(rgb >> 16), g = static_cast<uint8_t>(rgb >> 8),
                      b = static_cast<uint8_t>(rgb);
        channels[0].add(r);
        channels[1].add(g);
        channels[2].add(b);
        channels[3].add(r);
        channels[3].add(g);
        channels[3].add(b);
    }
    return {channels[0].result(), channels[1].result(), channels[2].result(), channels[3].result()};
}

// Builds the frame row by row from plane(). Row y starts at base + y * stride and is width * bytes
// long, with bytes rounded up, so a 15-bit pixel takes 2. A row that cannot be read, because it
// runs past the aperture or a page does not translate, shows black instead of failing the frame.
std::vector<uint32_t> graphics_device::scan_out(unsigned pipe)
{
    const display_plane p = plane();
    const uint32_t bytes = (p.bits_per_pixel + 7) / 8;
    if (p.width == 0 || p.height == 0 || bytes == 0)
        return {};
    std::vector<uint32_t> picture(size_t{p.width} * p.height, 0);
    std::vector<uint8_t> line(size_t{p.width} * bytes);
    for (uint32_t y = 0; y < p.height; ++y) {
        const uint64_t address = p.base + uint64_t{y} * p.stride;
        if (address + line.size() > APERTURE_LIMIT || !read_aperture_block(static_cast<uint32_t>(address), line))
            std::fill(line.begin(), line.end(), 0);
        for (uint32_t x = 0; x < p.width; ++x)
            picture[size_t{y} * p.width + x] = to_rgb(&line[size_t{x} * bytes], p.bits_per_pixel);
    }

    // The cursor is drawn only in modes 4, 5 and 6, and only on the pipe that control bit 28
    // selects.
    const uint32_t mode = cursor_.control & 7;
    if ((mode != 4 && mode != 5 && mode != 6) || ((cursor_.control & CURSOR_PIPE_B) ? 1u : 0u) != pipe)
        return picture;
    std::array<uint8_t, CURSOR_SIZE * CURSOR_ROW_BYTES> image{};
    // The whole 1 KiB image is read as one block. If any part of it cannot be read, the cursor is
    // left out of this frame.
    if (!read_aperture_block(cursor_.base & 0xFFFFFFF0u, image))
        return picture;
    // Each coordinate has 12 bits. Pixels are clipped one by one, so a cursor hanging past the
    // right or bottom edge draws only its visible part.
    const uint32_t cx = cursor_.position & 0xFFF, cy = (cursor_.position >> 16) & 0xFFF;
    uint32_t palette[4];
    for (unsigned i = 0; i < 4; ++i)
        palette[i] = stored(gfx_reg::cursor_palette + 4 * i) & 0xFFFFFF;
    for (unsigned row = 0; row < CURSOR_SIZE; ++row) {
        for (unsigned col = 0; col < CURSOR_SIZE; ++col) {
            const uint32_t x = cx + col, y = cy + row;
            if (x >= p.width || y >= p.height)
                continue;
            const uint8_t* bits = &image[row * CURSOR_ROW_BYTES];
            const unsigned lo = (bits[col / 8] >> (7 - col % 8)) & 1;
            const unsigned hi = (bits[8 + col / 8] >> (7 - col % 8)) & 1;
            uint32_t& pixel = picture[size_t{y} * p.width + x];
            // For example, lo=1 and hi=1 inverts the pixel (0x123456 becomes 0xEDCBA9), lo=1 and
            // hi=0 leaves it unchanged, and lo=0 paints palette[hi].
            if (mode == 5) {   // AND/XOR: lo the AND mask, hi the XOR mask
                if (lo == 0)
                    pixel = palette[hi];
                else if (hi == 1)
                    pixel ^= 0xFFFFFF;
            } else if (mode == 4) {   // 3-colour: value 0 is transparent
                if ((hi << 1 | lo) != 0)
                    pixel = palette[hi << 1 | lo];
            } else {
                // Mode 6 is opaque: every one of the four values paints its palette entry.
                pixel = palette[hi << 1 | lo];
            }
        }
    }
    return picture;
}

// Reading status brings the frames up to date first, which is the only way the vertical-blank and
// CRC-done bits get set.
uint32_t graphics_device::read_pipe_status(uint32_t offset)
{
    update_display();
    return stored(offset);
}

uint32_t graphics_device::read_crc_result(uint32_t offset)
{
    update_display();
    const unsigned pipe = pipe_of(offset);
    // The channel is found from the low 12 offset bits relative to crc_result_a. The & 3 keeps the
    // index inside the four results for any offset.
    const uint32_t channel = ((offset & 0xFFF) - (gfx_reg::crc_result_a & 0xFFF)) / 4;
    return crc_[pipe].results[channel & 3] & CRC_MASK;
}

void graphics_device::write_pipe_status(uint32_t offset, uint32_t value)
{
    update_display();
    const uint32_t old = stored(offset);
    // For example, with old low bits 0x1200, writing 0x0200 clears bit 9 and leaves bit 12 set.
    store(offset, ((old & STATUS_CLEAR_BITS) & ~value) | (value & ~STATUS_CLEAR_BITS));
}

// Only the enable bit is stored. Clearing it disarms the CRC and leaves the last results readable.
void graphics_device::write_crc_control(uint32_t offset, uint32_t value)
{
    update_display();
    const unsigned pipe = pipe_of(offset);
    store(offset, value & CRC_ENABLE);
    if ((value & CRC_ENABLE) == 0) {
        crc_[pipe].armed = false;
        return;
    }
    // Writing enable again while the CRC is armed keeps the first armed frame, so a repeated write
    // does not delay the result.
    if (!crc_[pipe].armed) {
        crc_[pipe].armed = true;
        // update_display has just run, so last_frame_ is the current frame.
        crc_[pipe].armed_frame = last_frame_;
    }
}

// Control and position take effect only when the base is written: earlier writes to them are
// latched together here.
void graphics_device::write_cursor_base(uint32_t offset, uint32_t value)
{
    store(offset, value & 0xFFFFFFF0u);
    cursor_.control = stored(gfx_reg::cursor_control);
    cursor_.position = stored(gfx_reg::cursor_position);
    cursor_.base = value & 0xFFFFFFF0u;
}

// The range is split at page boundaries, and each page is translated. A page the host maps
// directly is copied in one step; otherwise it is read byte by byte. For example, 32 bytes at
// 0xFF0 are read as 16 bytes, then 16 bytes. The read stops at the first page that does not
// translate, and the pages before it are already in out.
bool graphics_device::read_aperture_block(uint32_t graphics_address, std::span<uint8_t> out)
{
    if (uint64_t{graphics_address} + out.size() > APERTURE_LIMIT)
        return false;
    size_t done = 0;
    while (done < out.size()) {
        const uint32_t address = graphics_address + static_cast<uint32_t>(done);
        const uint32_t offset = address & (PAGE - 1);
        const size_t n = std::min<size_t>(out.size() - done, PAGE - offset);
        if (!translate(address))
            return false;
        direct_page page;
        if (direct_aperture_page(address - offset, page))
            std::copy_n(page.data + offset, n, out.begin() + done);
        else
            for (size_t i = 0; i < n; ++i)
                out[done + i] = read_aperture8(address + static_cast<uint32_t>(i));
        done += n;
    }
    return true;
}

// Works like read_aperture_block. When a later page does not translate, the pages before it have
// already been written.
bool graphics_device::write_aperture_block(uint32_t graphics_address, std::span<const uint8_t> in)
{
    if (uint64_t{graphics_address} + in.size() > APERTURE_LIMIT)
        return false;
    size_t done = 0;
    while (done < in.size()) {
        const uint32_t address = graphics_address + static_cast<uint32_t>(done);
        const uint32_t offset = address & (PAGE - 1);
        const size_t n = std::min<size_t>(in.size() - done, PAGE - offset);
        if (!translate(address))
            return false;
        direct_page page;
        if (direct_aperture_page(address - offset, page))
            std::copy_n(in.begin() + done, n, page.data + offset);
        else
            for (size_t i = 0; i < n; ++i)
                write_aperture8(address + static_cast<uint32_t>(i), in[done + i]);
        done += n;
    }
    return true;
}

} // namespace sim
