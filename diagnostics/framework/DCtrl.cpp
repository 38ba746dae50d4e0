/*
 * DCtrl switches the display devices that test entries run on. The constructor asks the video BIOS
 * for the active and supported devices. It then normalizes the option bits kept in bits 24 to 28
 * of option_, keeps only connected devices in the low 16-bit device word and prints a summary
 * table. RunEntry then runs one entry on each selected device, on a combination, or plainly. Each
 * switch is announced, made, given time to settle and recorded in current_. The destructor puts
 * initial_ back unless the no-restore option is set.
 */
#include "diagnostics/framework/DCtrl.h"

#include "diagnostics/framework/Output.h"
#include "diagnostics/framework/TestRun.h"
#include "diagnostics/framework/UserBreak.h"

#include "diagnostics/platform/DpmiServices.h"
#include "diagnostics/platform/VbeServices.h"

#include "host/dos/Clock.h"

namespace {

// These are the single-device steps in CRT, TV, EFP, LFP order. The high-byte form is chosen when
// the device word keeps its devices in the upper byte.
constexpr std::uint16_t device_steps_low[] = {0x1, 0x2, 0x4, 0x8};
constexpr std::uint16_t device_steps_high[] = {0x100, 0x200, 0x400, 0x800};
constexpr std::uint8_t crt = 1, tv = 2, efp = 4, lfp = 8;

// 5F64h BX=0200h: the support word, supported devices in the low byte and connected ones
// in the high byte.
int get_display_support(std::uint16_t* out)
{
    // The call counts as successful only when AX comes back as 005Fh. CX then holds the support
    // word.
    RealModeRegisters regs{};
    regs.set_ax(0x5F64);
    regs.set_bx(0x0200);
    real_mode_interrupt(0x10, &regs);
    if (regs.ax() != 0x005F)
        return 0;
    *out = regs.cx();
    return 1;
}

const char* mark(std::uint32_t bits, std::uint32_t bit) { return (bits & bit) ? "X" : " "; }
const char* yes_no(std::uint32_t options, std::uint32_t bit) { return (options & bit) ? "Y" : "N (default)"; }

} // namespace

// The argument is a device byte. Codes 16 and 32 are also named TV and external panel. Any other
// value, including 0 and unlisted combinations, is named "Multiple Displays".
const char* display_device_name(std::uint8_t devices)
{
    switch (devices) {
    case 1:
        return "CRT";
    case 2:
    case 16:
        return "TV";
    case 4:
    case 32:
        return "External Flat Panel";
    case 5:
        return "CRT & External Flat Panel";
    case 8:
        return "Local Flat Panel";
    case 9:
        return "CRT & Local Flat Panel";
    default:
        return "Multiple Displays";
    }
}

// DCTRL_NONE clears valid_ before any BIOS call, so every other method returns early and the
// destructor restores nothing. With no-restore, the chosen devices are set once up front and
// recorded in current_.
DCtrl::DCtrl(std::uint32_t display_word) : option_(display_word)
{
    if (display_word == DCTRL_NONE) {
        valid_ = 0;
        return;
    }
    QueryDevices();
    NormalizeOptions();
    if (valid_ && (options() & DCTRL_NO_RESTORE) && set_display_devices(device_word()))
        current_ = device_word();
    PrintTable();
}

DCtrl::~DCtrl()
{
    if (valid_ && !(options() & DCTRL_NO_RESTORE))
        set_display_devices(initial_);
}

// initial_ is recorded before the optional probe, because ProbeDevices restores it. With forced
// detection, each probed device is copied from the connected high byte into the supported low byte
// as well: a probe finding 0x0900 gives support_ 0x0909. If either BIOS call fails, the object is
// marked invalid.
int DCtrl::QueryDevices()
{
    if (!valid_)
        return 0;
    std::uint16_t active = 0;
    if (!get_display_devices(&active)) {
        valid_ = 0;
        return 0;
    }
    initial_ = active;
    if (options() & DCTRL_FORCE_DETECT) {
        const std::uint16_t probed = ProbeDevices();
        support_ = static_cast<std::uint16_t>(probed | ((probed >> 8) & 0xFF));
        return 1;
    }
    std::uint16_t support = 0;
    if (!get_display_support(&support)) {
        valid_ = 0;
        return 0;
    }
    support_ = support;
    return 1;
}

// Every switch the BIOS accepts counts as a found device. The restore after the loop returns the
// screen to the devices active at start.
std::uint16_t DCtrl::ProbeDevices()
{
    std::uint16_t found = 0;
    for (std::uint16_t devices : device_steps_high)
        if (set_display_devices(devices))
            found = static_cast<std::uint16_t>(found | devices);
    set_display_devices(initial_);
    return found;
}

// No-restore forces combo-only, and combo-with-cycle is dropped whenever combo-only is set. The
// result is written back into bits 24 to 28. A request of CRT+TV (3) under combo-only loses TV and
// becomes 1.
int DCtrl::NormalizeOptions()
{
    if (!valid_)
        return 0;
    std::uint32_t bits = options();
    if ((bits & DCTRL_NO_RESTORE) && !(bits & DCTRL_COMBO_ONLY)) {
        bits |= DCTRL_COMBO_ONLY;
        LogPrint("No Restore(%d) mode forced Combo(%d) mode.\n", int(DCTRL_NO_RESTORE), int(DCTRL_COMBO_ONLY));
    }
    if ((bits & DCTRL_COMBO_WITH_CYCLE) && (bits & DCTRL_COMBO_ONLY)) {
        bits &= ~DCTRL_COMBO_WITH_CYCLE;
        LogPrint("Combo Inclusion(%d) option removed!  Requires Cycle option\n", int(DCTRL_COMBO_WITH_CYCLE));
    }
    option_ = (option_ & ~(0x1Fu << 24)) | (bits << 24);

    std::uint32_t devices = requested();
    if ((devices & tv) && (devices & ~std::uint32_t(tv)) && (bits & DCTRL_COMBO_ONLY)) {
        devices &= ~std::uint32_t(tv);
        LogPrint("TV(%d) device removed!  TV not available for combination displays.\n", int(tv));
    }
    SelectDevices(devices);
    return 1;
}

// Only connected devices survive. A CRT-alone request stays in the low byte, and every other
// request moves to the high byte. For example, request 9 with connected 0x0B gives word 0x0900.
// The top half of option_ is left untouched.
void DCtrl::SelectDevices(std::uint32_t requested_devices)
{
    const std::uint32_t connected = (support_ >> 8) & 0xFF;
    const std::uint32_t chosen = requested_devices & connected;
    const std::uint32_t word = requested_devices == crt ? chosen : chosen << 8;
    option_ = (option_ & 0xFFFF0000u) | (word & 0xFFFF);
    if (chosen != requested())
        LogPrint("Note:  Some devices removed due to lack of hardware support!\n");
}

void DCtrl::PrintTable()
{
    // Bit 31 of option_ suppresses the whole table.
    if (!valid_ || (option_ & 0x80000000u))
        return;
    const std::uint32_t supported = support_ & 0xFF;
    const std::uint32_t connected = (support_ >> 8) & 0xFF;
    const std::uint32_t wanted = requested();
    const std::uint32_t wanted_byte = (option_ >> 16) & 0xFF;
    LogPrint("\n%s\n%s\n", "Displays:    CRT(1)  TV(2)   EFP(4)   LFP(8)   Bit Pattern",
             "----------------------------------------------------------");
    LogPrint("Supported:     %s       %s       %s        %s      0x%.02X\n", mark(supported, crt), mark(supported, tv),
             mark(supported, efp), mark(supported, lfp), unsigned(supported));
    LogPrint("Connected:     %s       %s       %s        %s      0x%.02X\n", mark(connected, crt), mark(connected, tv),
             mark(connected, efp), mark(connected, lfp), unsigned(connected));
    LogPrint("Requested:     %s       %s       %s        %s      0x%.02X (%d)\n", mark(wanted, crt), mark(wanted, tv),
             mark(wanted, efp), mark(wanted, lfp), unsigned(wanted), int(wanted_byte));
    // The Executed row appears only when the requested byte in bits 16 to 23 is nonzero.
    if (wanted_byte != 0) {
        const std::uint32_t executed = device_byte(device_word()) & 0xF;
        LogPrint("Executed:      %s       %s       %s        %s      0x%.02X (%d)\n", mark(executed, crt),
                 mark(executed, tv), mark(executed, efp), mark(executed, lfp), unsigned(executed), int(executed));
    }
    LogPrint("\n%s\n%s\n", "Other Options:", "------------------------------------------------------");
    const std::uint32_t bits = options();
    LogPrint("(%d)   Restore pre-exec display mode:       %s\n", int(DCTRL_NO_RESTORE),
             (bits & DCTRL_NO_RESTORE) ? "N" : "Y (default)");
    LogPrint("(%d)   Include combo displays with cycle:   %s\n", int(DCTRL_COMBO_WITH_CYCLE),
             yes_no(bits, DCTRL_COMBO_WITH_CYCLE));
    LogPrint("(%d)   Combo display instead of cycle:      %s\n", int(DCTRL_COMBO_ONLY), yes_no(bits, DCTRL_COMBO_ONLY));
    LogPrint("(%d)   Display change for GFX tests only:   %s\n", int(DCTRL_GFX_ONLY), yes_no(bits, DCTRL_GFX_ONLY));
    LogPrint("(%d)  Force detection of ALL displays:     %s\n", int(DCTRL_FORCE_DETECT),
             yes_no(bits, DCTRL_FORCE_DETECT));
}

void DCtrl::Announce(std::uint16_t devices)
{
    if (!valid_)
        return;
    LogPrint("\n\n\nFollowing test running on %s ", display_device_name(device_byte(devices)));
}

// The wait is chosen by the target device byte. Moving to 1, 5 or 9 from a nonzero, different set
// without CRT waits 4000 ms: going from 8 to 1 waits, but going from 9 to 1 does not. Single TV,
// EFP or LFP targets wait 0 ms, and any other target waits 1000 ms.
std::uint32_t DCtrl::settle_ms(std::uint16_t from_word, std::uint16_t to_word)
{
    const std::uint8_t from = device_byte(from_word);
    const std::uint8_t to = device_byte(to_word);
    switch (to) {
    case 1:
    case 5:
    case 9:
        // A CRT that was off needs time to come up.
        return from != 0 && from != to && !(from & crt) ? 4000 : 0;
    case 2:
    case 4:
    case 8:
        return 0;
    default:
        return 1000;
    }
}

void DCtrl::Settle(std::uint16_t devices)
{
    // current_ is still the old device set here, which is why callers update it only after Settle.
    const std::uint32_t wait = settle_ms(current_, devices);
    if (wait != 0)
        dos::delay_ms(wait);
}

std::int32_t DCtrl::run_handler(TestEntry* entry)
{
    // A pending user break returns 1 without running the handler, and RunEntry treats 1 as the
    // signal to stop the cycle.
    return poll_user_break(1) ? 1 : entry->handler(entry);
}

std::int32_t DCtrl::run_plainly(TestEntry* entry) { return run_handler(entry); }

void DCtrl::report_failed_switch(const TestEntry* entry, std::uint16_t devices)
{
    LogPrint("Set Display Device failed!  Test not run.\n");
    std::uint16_t active = 0;
    get_display_devices(&active);
    begin_subsection("Display Device Switch ");
    begin_subtest("Set Display Device");
    // The failure is logged as its own subsection, carrying the requested device word and the
    // devices active after the failed switch.
    report_test_point(TestPoint{0, devices, active, 2, "Set Display Device failed!  Test not run.", entry->name, 1});
    end_subtest();
    end_subsection();
}

std::int32_t DCtrl::run_on(TestEntry* entry, std::uint16_t devices)
{
    Announce(devices);
    // A failed switch returns 0, so a cycle goes on to the next device.
    if (!set_display_devices(devices)) {
        report_failed_switch(entry, devices);
        return 0;
    }
    Settle(devices);
    current_ = devices;
    return run_handler(entry);
}

std::int32_t DCtrl::RunEntry(TestEntry* entry)
{
    // The entry runs without any switching when the object is invalid, when the requested byte is
    // zero or when the entry's class asks for a single run.
    if (!valid_ || ((option_ >> 16) & 0xFF) == 0 || entry->display_class == DISPLAY_CLASS_ONCE)
        return run_plainly(entry);

    const std::uint16_t word = device_word();
    const bool high = (word >> 8) != 0;
    const std::uint8_t b = high ? static_cast<std::uint8_t>(word >> 8) : static_cast<std::uint8_t>(word & 0xFF);
    const std::uint16_t* steps = high ? device_steps_high : device_steps_low;
    const std::uint32_t bits = options();

    // With the graphics-only option, per-device entries run once on the devices that were active
    // at start.
    if ((bits & DCTRL_GFX_ONLY) && entry->display_class == DISPLAY_CLASS_PER_DEVICE)
        return run_on(entry, initial_);

    const bool with_combos = (bits & DCTRL_COMBO_WITH_CYCLE) != 0;
    const bool combo_only = (bits & DCTRL_COMBO_ONLY) != 0;
    if (with_combos && combo_only)
        return run_plainly(entry);

    if (combo_only) {
        // In combo-only mode, a single device, CRT+EFP (5), CRT+LFP (9) or zero is switched to.
        // Any other combination runs plainly.
        if (b != 0 && b != 1 && b != 2 && b != 4 && b != 8 && b != 5 && b != 9)
            return run_plainly(entry);
        Announce(b);
        if (!set_display_devices(word)) {
            report_failed_switch(entry, word);
            return 0;
        }
        Settle(b);
        current_ = word;
        return run_handler(entry);
    }

    // Cycle through the selected devices; the first run that asks to stop ends the row.
    for (int i = 0; i < 4; ++i)
        if ((word & steps[i]) && run_on(entry, steps[i]))
            return 1;
    if (with_combos) {
        if ((b & 5) == 5 && run_on(entry, 0x500))
            return 1;
        if ((b & 9) == 9 && run_on(entry, 0x900))
            return 1;
    }
    return 0;
}

// Returns 2 when the query fails, 1 when the active word uses the high-byte form (0x100 or more),
// and 0 otherwise.
int current_devices_high()
{
    std::uint16_t active = 0;
    if (!get_display_devices(&active))
        return 2;
    return active >= 0x100 ? 1 : 0;
}
