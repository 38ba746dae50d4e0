/*
 * Answers interrupt 10h video BIOS calls from a configuration. Each entry point first checks that
 * AX is a function it serves, then take_call applies any injected failure. After that, a helper
 * builds the answer and writes it at ES:DI in physical memory, setting AX to the status. Failures
 * are kept per function in one map shared by all entry points. 5F64h with BX=0001h changes the
 * configuration itself.
 */
#include "host/sim/VbeBios.h"

#include "base/ByteOrder.h"
#include "host/sim/PhysicalMemory.h"

#include <algorithm>
#include <cstring>

namespace sim {

namespace {

constexpr uint16_t VBE_OK = 0x004F;
constexpr uint16_t VBE_FAILED = 0x014F;
constexpr uint16_t VIDEO_BIOS_OK = 0x005F;
constexpr uint16_t VIDEO_BIOS_FAILED = 0x015F;
constexpr uint16_t CURSOR_FUNCTION = 0x0200;
// Where the VBE 2.0 answer places its strings and its mode list inside the caller's block.
constexpr std::size_t STRINGS_AT = 0x22;
constexpr std::size_t MODE_LIST_AT = 0x100;
constexpr std::size_t CONTROLLER_BLOCK = 512;
// The ROM address a BIOS that keeps its list in ROM points at.
constexpr uint16_t ROM_SEGMENT = 0xC000;
constexpr uint16_t ROM_MODE_LIST = 0x8000;

// A real-mode address is the segment times 16 plus the offset; for example, C000h:8000h gives
// 0xC8000.
uint32_t linear_of(uint16_t segment, uint16_t offset)
{
    return (uint32_t{segment} << 4) + offset;
}

// The EDID block returned when none is configured holds only the fixed header, the version bytes
// and a checksum; every other byte stays zero.
std::vector<uint8_t> minimal_edid()
{
    std::vector<uint8_t> edid(128, 0);
    const uint8_t header[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    std::copy(std::begin(header), std::end(header), edid.begin());
    edid[0x12] = 1;   // version 1.3
    edid[0x13] = 3;
    // The last byte makes all 128 bytes sum to zero modulo 256: the six 0xFF header bytes give
    // 0xFA, adding 1 and 3 gives 0xFE, so the last byte is 0x02.
    uint8_t sum = 0;
    for (std::size_t i = 0; i < 127; ++i)
        sum = static_cast<uint8_t>(sum + edid[i]);
    edid[127] = static_cast<uint8_t>(0 - sum);
    return edid;
}

} // namespace

vbe_bios::vbe_bios(vbe_bios_config config, physical_memory& memory)
    : config_(std::move(config)), memory_(memory)
{
}

void vbe_bios::fail_call(uint16_t function, unsigned nth)
{
    // A new countdown replaces any pending one for this function; the call that brings it to zero
    // fails.
    failures_[function].countdown = nth;
}

void vbe_bios::fail_always(uint16_t function, bool on)
{
    failures_[function].always = on;
}

// Takes one call; false (with the failure code in AX) when an injected failure hits it.
bool vbe_bios::take_call(uint16_t function, dos::rm_registers& regs)
{
    auto it = failures_.find(function);
    if (it == failures_.end())
        return true;
    failure& f = it->second;
    // A countdown fails exactly one call and then stays at zero, while always keeps failing. With
    // nth = 2, the next call passes (2 to 1) and the one after it fails (1 to 0).
    bool fails = f.always;
    if (f.countdown != 0 && --f.countdown == 0)
        fails = true;
    if (fails)
        regs.set_ax((function >> 8) == 0x5F ? VIDEO_BIOS_FAILED : VBE_FAILED);
    return !fails;
}

bool vbe_bios::vbe(dos::rm_registers& regs)
{
    // AX must match a whole function, so AL selects as well: AX = 4F05h returns false, and the
    // call goes on down the handler chain.
    const uint16_t function = regs.ax();
    switch (function) {
    case 0x4F00: case 0x4F01: case 0x4F10: case 0x4F11: case 0x4F15:
        break;
    // Returns true only when take_call applied an injected failure; otherwise the call goes on to
    // an earlier handler.
    case 0x4F02: case 0x4F03:
        // Mode setting belongs to another part of the BIOS; only an injected failure of
        // the call is answered here.
        return !take_call(function, regs);
    default:
        return false;
    }
    // A failed call is still claimed, because AX already holds the failure code.
    if (!take_call(function, regs))
        return true;
    switch (function) {
    case 0x4F00: controller_info(regs); break;
    case 0x4F01: mode_info(regs); break;
    case 0x4F10:
        // Only subfunction BL=0 is served; it reports the configured version in BL and the states
        // in BH.
        if (regs.bl() == 0) {
            regs.set_bl(config_.pm_version);
            regs.set_bh(config_.pm_states);
            regs.set_ax(VBE_OK);
        } else {
            regs.set_ax(VBE_FAILED);
        }
        break;
    case 0x4F11: flat_panel(regs); break;
    case 0x4F15: ddc(regs); break;
    }
    return true;
}

void vbe_bios::write_buffer(const dos::rm_registers& regs, const std::vector<uint8_t>& bytes)
{
    // The buffer is the caller's ES:DI, and the vector's full length is written from that address.
    memory_.write_block(linear_of(regs.es, regs.di()), bytes);
}

void vbe_bios::controller_info(dos::rm_registers& regs)
{
    const uint32_t at = linear_of(regs.es, regs.di());
    uint8_t request[4] = {};
    memory_.read_block(at, request);
    // A caller that puts "VBE2" in the first four bytes gets the 512-byte block with its strings
    // inside. Any other caller gets 256 bytes with null string pointers and the ROM mode-list
    // pointer.
    const bool vbe2 = std::memcmp(request, "VBE2", 4) == 0;
    std::vector<uint8_t> block(vbe2 ? CONTROLLER_BLOCK : 256, 0);
    std::memcpy(block.data(), "VESA", 4);
    WriteLe16(block, 0x04, config_.version);
    WriteLe32(block, 0x0A, 0x00000001);   // DAC switchable
    WriteLe16(block, 0x12, config_.memory_64k);
    WriteLe16(block, 0x14, config_.oem_revision);

    // Strings and the mode list inside the caller's block (VBE 2.0 answer).
    std::size_t next = STRINGS_AT;
    // Each string is copied at `next`, and its far pointer ES:(DI+next) is stored; the zeroed
    // block supplies the terminating byte. A string that would reach the mode list at 0x100 gets a
    // null pointer. With DI = 0, a 27-character string placed at 0x22 ends with its zero at 0x3D,
    // so the next string starts at 0x3E.
    const auto place = [&](std::size_t pointer, const std::string& text) {
        if (!vbe2 || next + text.size() + 1 > MODE_LIST_AT) {
            WriteLe32(block, pointer, 0);
            return;
        }
        std::memcpy(&block[next], text.data(), text.size());
        WriteLe16(block, pointer, static_cast<uint16_t>(regs.di() + next));
        WriteLe16(block, pointer + 2, regs.es);
        next += text.size() + 1;
    };
    place(0x06, config_.oem_string);
    place(0x16, config_.vendor);
    place(0x1A, config_.product);
    place(0x1E, config_.revision);
    // The list is built inside the block only for a VBE2 request that is not configured to point
    // into ROM. Otherwise the pointer C000h:8000h is reported.
    if (vbe2 && !config_.mode_list_outside_block) {
        std::size_t pos = MODE_LIST_AT;
        for (const vbe_mode& m : config_.modes) {
            // The 256 bytes from 0x100 hold 128 words, mode numbers and the 0xFFFF end mark
            // together. Modes past that are left out, and the end mark is written only when a slot
            // is left.
            if (pos + 2 > CONTROLLER_BLOCK)
                break;
            WriteLe16(block, pos, m.number);
            pos += 2;
        }
        if (pos + 2 <= CONTROLLER_BLOCK)
            WriteLe16(block, pos, 0xFFFF);
        WriteLe16(block, 0x0E, static_cast<uint16_t>(regs.di() + MODE_LIST_AT));
        WriteLe16(block, 0x10, regs.es);
    } else {
        WriteLe16(block, 0x0E, ROM_MODE_LIST);
        WriteLe16(block, 0x10, ROM_SEGMENT);
    }
    write_buffer(regs, block);
    regs.set_ax(VBE_OK);
}

void vbe_bios::mode_info(dos::rm_registers& regs)
{
    // Only CX's low nine bits select the mode, so higher flag bits are ignored: for example,
    // 0x4112 finds mode 0x112.
    const auto it = std::find_if(config_.modes.begin(), config_.modes.end(),
                                 [&](const vbe_mode& m) { return m.number == (regs.cx() & 0x1FF); });
    if (it == config_.modes.end()) {
        regs.set_ax(VBE_FAILED);
        return;
    }
    const vbe_mode& m = *it;
    // Bytes per pixel round up, so 15 bits gives 2 and 24 gives 3. The pitch is the width times
    // that, so 640 pixels at 24 bits gives 1920 bytes, stored at both 0x10 and 0x32.
    const uint16_t bytes_per_pixel = static_cast<uint16_t>((m.bits_per_pixel + 7) / 8);
    const uint16_t pitch = static_cast<uint16_t>(m.width * bytes_per_pixel);
    std::vector<uint8_t> info(256, 0);
    WriteLe16(info, 0x00, m.attributes);
    info[0x02] = 0x07;                 // window A: relocatable, readable, writable
    WriteLe16(info, 0x04, 64);             // granularity, KB
    WriteLe16(info, 0x06, 64);             // window size, KB
    WriteLe16(info, 0x08, 0xA000);
    WriteLe16(info, 0x10, pitch);
    WriteLe16(info, 0x12, m.width);
    WriteLe16(info, 0x14, m.height);
    info[0x16] = 8;
    info[0x17] = 16;
    info[0x18] = 1;
    info[0x19] = m.bits_per_pixel;
    info[0x1A] = 1;
    info[0x1B] = m.bits_per_pixel <= 8 ? 4 : 6;   // packed pixel, direct colour
    info[0x1E] = 1;
    WriteLe32(info, 0x28, config_.frame_buffer);
    WriteLe16(info, 0x32, pitch);
    write_buffer(regs, info);
    regs.set_ax(VBE_OK);
}

void vbe_bios::flat_panel(dos::rm_registers& regs)
{
    // BL=00h returns a 256-byte block with the signature and a fixed word at offset 7. BL=01h
    // returns a 32-byte block giving a 1024 x 768 panel. Any other subfunction fails.
    if (regs.bl() == 0x00) {
        std::vector<uint8_t> info(256, 0);
        std::memcpy(info.data(), "VBE/FP", 6);
        WriteLe16(info, 7, 0x0100);
        write_buffer(regs, info);
        regs.set_ax(VBE_OK);
    } else if (regs.bl() == 0x01) {
        std::vector<uint8_t> panel(32, 0);
        WriteLe16(panel, 0, 1024);
        WriteLe16(panel, 2, 768);
        write_buffer(regs, panel);
        regs.set_ax(VBE_OK);
    } else {
        regs.set_ax(VBE_FAILED);
    }
}

void vbe_bios::ddc(dos::rm_registers& regs)
{
    if (regs.bl() == 0x00) {
        regs.set_bl(config_.ddc_levels);
        regs.set_bh(config_.ddc_seconds);
        regs.set_ax(VBE_OK);
        return;
    }
    if (regs.bl() != 0x01) {
        regs.set_ax(VBE_FAILED);
        return;
    }
    // A configured EDID replaces the minimal block. DX picks the 128-byte block, so DX = 1 reads
    // bytes 128 to 255 and fails unless the EDID has two blocks.
    const std::vector<uint8_t> edid = config_.edid.empty() ? minimal_edid() : config_.edid;
    const std::size_t start = std::size_t{regs.dx()} * 128;
    if (start + 128 > edid.size()) {
        regs.set_ax(VBE_FAILED);
        return;
    }
    write_buffer(regs, std::vector<uint8_t>(edid.begin() + start, edid.begin() + start + 128));
    regs.set_ax(VBE_OK);
}

bool vbe_bios::video_bios(dos::rm_registers& regs)
{
    const uint16_t function = regs.ax();
    if (function != 0x5F01 && function != 0x5F64)
        return false;
    if (!take_call(function, regs))
        return true;
    if (function == 0x5F01) {
        // Packs four characters into EBX with the first one in the top byte, padding a shorter
        // string with spaces. For example, "1834" gives 0x31383334.
        uint32_t number = 0;
        for (std::size_t i = 0; i < 4; ++i)
            number = (number << 8) | static_cast<uint8_t>(i < config_.build_number.size() ? config_.build_number[i] : ' ');
        regs.ebx = number;
        regs.set_ax(VIDEO_BIOS_OK);
        return true;
    }
    display_devices(regs);
    return true;
}

void vbe_bios::display_devices(dos::rm_registers& regs)
{
    // BX=0100h and BX=0200h read the active and supported device masks into CX. BX=0001h stores CX
    // as the active mask, which later 0100h calls return.
    switch (regs.bx()) {
    case 0x0100:
        regs.set_cx(config_.active_devices);
        regs.set_ax(VIDEO_BIOS_OK);
        break;
    case 0x0200:
        regs.set_cx(config_.support_devices);
        regs.set_ax(VIDEO_BIOS_OK);
        break;
    case 0x0001:
        config_.active_devices = regs.cx();
        regs.set_ax(VIDEO_BIOS_OK);
        break;
    default:
        regs.set_ax(VIDEO_BIOS_FAILED);
        break;
    }
}

bool vbe_bios::set_cursor(dos::rm_registers& regs)
{
    // Either way the call is claimed, so earlier handlers for AH=02h never run; an injected
    // failure only sets AX and leaves the cursor unchanged.
    if (!take_call(CURSOR_FUNCTION, regs))
        return true;
    // The row comes from DH, the column from DL and the page from BH.
    cursor_ = {regs.dh(), regs.dl(), regs.bh()};
    return true;
}

} // namespace sim
