/*
 * Implements the hardware CRC check. The key is looked up in the compiled-in table with the
 * header's override words applied. On the pipe that drives the active device, the check then waits
 * for three vertical blanks, arms the CRC for one frame, reads the four channel results and
 * compares the checked ones with the entry. One 1-second Timer bounds both waits together. Any
 * result other than passed logs the entry's row beside the values read.
 */
#include "diagnostics/checks/HardwareCrc.h"

#include "diagnostics/device/CMMgr.h"
#include "diagnostics/device/Timer.h"
#include "diagnostics/framework/Framework.h"
#include "diagnostics/checks/HardwareCrcTable.h"
#include "host/dos/Clock.h"

#include <algorithm>
#include <cstdio>

namespace {

// Pipe A's registers; pipe B's lie PIPE_B_OFFSET above each.
constexpr std::uint32_t CRC_CONTROL = 0x60050;
constexpr std::uint32_t PIPE_STATUS = 0x70024;
constexpr std::uint32_t CRC_RESULTS = 0x60060;
constexpr std::uint32_t PIPE_B_OFFSET = 0x1000;

constexpr std::uint32_t CRC_ENABLE = 0x80000000u;
constexpr std::uint32_t STATUS_VBLANK = 1u << 9;
constexpr std::uint32_t STATUS_CRC_DONE = 1u << 12;
constexpr std::uint32_t STATUS_BITS_29_28 = 0x30000000u;
constexpr std::uint32_t CRC_MASK = 0x7FFFFF;
constexpr std::uint32_t KEY_MASK = 0x00FFFFFF;

constexpr unsigned VBLANKS_NEEDED = 3;
constexpr std::uint32_t VBLANK_WAIT_MS = 50;
constexpr std::uint32_t CHECK_TIMEOUT_S = 1;

std::uint32_t key_devices(std::uint32_t key)
{
    // The display-device nibble is bits 23-20 of the key.
    return (key >> 20) & 0xF;
}

// Devices 5 and 9 (a flat panel together with the CRT) are looked up as the panel alone.
std::uint32_t lookup_key(std::uint32_t key)
{
    const std::uint32_t devices = key_devices(key);
    if (devices == 5 || devices == 9)
        key = (key & ~0x00F00000u) | ((devices & ~1u) << 20);
    // Masking to 24 bits drops the channel nibbles, so only the key bits take part in the match.
    return key & KEY_MASK;
}

// The entry's first word with the check override `b` and the forced-failure override `c`.
std::uint32_t apply_overrides(std::uint32_t w, std::uint32_t b, std::uint32_t c)
{
    // The check override's low nibble is OR'd into the check bits 27-24, which are then ANDed with
    // its bits 19-16. The fail override does the same for bits 31-28. Example: check nibble 0x5
    // with b = 0x000C0002 gives 0x7 masked by 0xC, that is 0x4. With b's bits 19-16 clear, no
    // channel stays checked.
    return (((w | ((b & 0xF) << 24)) & (((b & 0xF0000) << 8) | 0xF0FFFFFF)) | ((c & 0xF) << 28)) &
           (((c & 0xF0000) << 12) | 0x0FFFFFFF);
}

const char* kind_text(std::uint32_t kind)
{
    switch (kind) {
    case 0:
        return "HWC";
    case 1:
        return "2D";
    case 2:
        return "3D";
    default:
        return "??";
    }
}

const char* device_text(std::uint32_t devices)
{
    switch (devices) {
    case 1:
        return "CRT";
    case 2:
        return "TV";
    case 4:
    case 5:
        return "EFP";
    case 8:
    case 9:
        return "LFP";
    default:
        return "???";
    }
}

// The register block of one pipe.
struct pipe_registers {
    std::uint32_t control;
    std::uint32_t status;
    std::uint32_t results;
};

pipe_registers registers_of(bool pipe_b)
{
    // Pipe B's registers sit 0x1000 above pipe A's.
    const std::uint32_t offset = pipe_b ? PIPE_B_OFFSET : 0;
    return {CRC_CONTROL + offset, PIPE_STATUS + offset, CRC_RESULTS + offset};
}

// Clears the status bits `bits` (write 1 to clear), keeping the others as they stand.
void clear_status(const pipe_registers& pipe, std::uint32_t bits)
{
    g_cmmgr().WriteReg(pipe.status, g_cmmgr().ReadReg(pipe.status) | bits);
}

// Counts three vertical blanks, each seen after a 50 ms wait; false when the timer ran out.
bool wait_vertical_blanks(const pipe_registers& pipe, Timer& timer)
{
    unsigned seen = 0;
    // Each round clears the VBLANK bit, waits 50 ms and counts the bit if it was set again, so a
    // success takes at least 150 ms.
    while (seen < VBLANKS_NEEDED) {
        if (!timer.InTime())
            return false;
        clear_status(pipe, STATUS_VBLANK);
        dos::delay_ms(VBLANK_WAIT_MS);
        if (g_cmmgr().ReadReg(pipe.status) & STATUS_VBLANK)
            ++seen;
    }
    return true;
}

// Arms the CRC for one frame and waits for it; false when the timer ran out.
bool run_crc(const pipe_registers& pipe, Timer& timer)
{
    // Read-modify-write, so only bit 31 (enable) changes in the control register.
    g_cmmgr().WriteReg(pipe.control, g_cmmgr().ReadReg(pipe.control) | CRC_ENABLE);
    clear_status(pipe, STATUS_CRC_DONE);
    // Busy-polls with no delay until the done bit appears or the shared timer runs out.
    while (timer.InTime())
        if (g_cmmgr().ReadReg(pipe.status) & STATUS_CRC_DONE)
            return true;
    return false;
}

void log_failed_row(std::uint32_t key, std::uint16_t result, const std::uint32_t entry[5],
                    const std::uint32_t found[4], bool pipe_b)
{
    char comment[64];
    std::snprintf(comment, sizeof comment, " // %s %d %c %s", kind_text((key >> 8) & 0xFF),
                  static_cast<int>((key >> 16) & 0xF), pipe_b ? 'B' : 'A', device_text(key_devices(key)));
    // The mode prints as the key's low byte with 0x100 added, so a low byte of 0x11 prints 0x111.
    LogPrint("\n     -- Mode 0x%3.3x failed ( %4.4x ) -----------------------------------------\n",
             (key & 0xFF) | 0x100, result);
    // The row has the table's layout: the entry's first word, then the four CRCs just read instead
    // of the expected ones.
    LogPrint("    0x%8.8X, 0x%8.8x, 0x%8.8x, 0x%8.8x, 0x%8.8x,%s\n", entry[0], found[0], found[1], found[2],
             found[3], comment);
    LogPrint("     -----------------------------------------------------------------------\n\n");
}

} // namespace

int hcrc_lookup_in(std::span<const std::uint32_t> table, std::uint32_t key, std::uint32_t out[5])
{
    // Cleared first, so every return of 1 leaves `out` all zero.
    std::fill_n(out, HCRC_ENTRY_WORDS, 0u);
    // The header must reach the check override, word 11, before it can be read.
    if (table.size() <= HCRC_CHECK_OVERRIDE_WORD)
        return 1;
    // Header word 9 gives the word index of the first entry. The loop stops before a trailing
    // partial entry.
    const std::size_t first = table[HCRC_FIRST_ENTRY_WORD];
    if (first > table.size())
        return 1;
    const std::uint32_t wanted = lookup_key(key);
    for (std::size_t at = first; at + HCRC_ENTRY_WORDS <= table.size(); at += HCRC_ENTRY_WORDS) {
        if ((table[at] & KEY_MASK) != wanted)
            continue;
        std::copy_n(table.begin() + static_cast<std::ptrdiff_t>(at), HCRC_ENTRY_WORDS, out);
        out[0] = apply_overrides(out[0], table[HCRC_CHECK_OVERRIDE_WORD], table[HCRC_FAIL_OVERRIDE_WORD]);
        // Only the first matching entry is used. When the overrides leave it with no checked
        // channel, the search ends with 1 rather than trying later entries.
        if ((out[0] >> 24) & 0xF)
            return 0;
        std::fill_n(out, HCRC_ENTRY_WORDS, 0u);
        return 1;
    }
    return 1;
}

int hcrc_lookup(std::uint32_t key, std::uint32_t out[5])
{
    return hcrc_lookup_in(hcrc_table(), key, out);
}

std::uint16_t hcrc_check(std::uint32_t key)
{
    // current_devices_high gives 1 when the active device is on pipe B (0 pipe A, 2 unknown).
    const bool pipe_b = current_devices_high() == 1;
    // The guards run in this order, so a zero key reports no mode even when other things are also
    // missing.
    if (key == 0)
        return HCRC_NO_MODE;
    if (key_devices(key) == 0)
        return HCRC_NO_DEVICE;
    if (g_cmmgr().RegisterBase() == 0)
        return HCRC_NO_REGISTERS;
    std::uint32_t entry[5];
    if (hcrc_lookup(key, entry) != 0)
        return HCRC_NO_ENTRY;

    const pipe_registers pipe = registers_of(pipe_b);
    Timer timer(CHECK_TIMEOUT_S);
    timer.Start();
    // Clears status bits 29-28 and turns the CRC off before the vertical-blank wait.
    g_cmmgr().WriteReg(pipe.status, g_cmmgr().ReadReg(pipe.status) & ~STATUS_BITS_29_28);
    g_cmmgr().WriteReg(pipe.control, 0);

    std::uint16_t result = HCRC_PASSED;
    std::uint32_t found[4] = {};
    if (!wait_vertical_blanks(pipe, timer)) {
        result = HCRC_NO_VBLANK;
    } else if (!run_crc(pipe, timer)) {
        result = HCRC_NOT_DONE;
    } else {
        // Turns the CRC off once it is done, before the results are read.
        g_cmmgr().WriteReg(pipe.control, 0);
        const std::uint32_t check = (entry[0] >> 24) & 0xF;
        const std::uint32_t forced = (entry[0] >> 28) & 0xF;
        std::uint32_t failing = 0;
        for (unsigned n = 0; n < 4; ++n) {
            // Channel n maps to bit 3 - n of the nibbles, so channel 0 is bit 3. Results lie at
            // consecutive dwords and are masked to 23 bits.
            const std::uint32_t m = 8u >> n;
            found[n] = g_cmmgr().ReadReg(pipe.results + 4 * n) & CRC_MASK;
            // A forced channel fails whatever it reads, but only when it is also checked.
            if ((check & m) && ((forced & m) || found[n] != entry[1 + n]))
                failing |= m;
        }
        if (failing != 0)
            result = static_cast<std::uint16_t>(failing << 4);
    }
    if (result != HCRC_PASSED)
        log_failed_row(key, result, entry, found, pipe_b);
    timer.Stop();
    return result;
}
