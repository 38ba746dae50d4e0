#pragma once
// Display control for the test run: from the display option it learns which display
// devices the user wants, asks the video BIOS (5F64h) which are supported and connected,
// logs a table of both, and runs each test-table row once or once per selected device
// (or device combination), switching the outputs before each run and restoring the
// initial outputs at the end. Without the display option (DISPLAY_NONE) it is invalid and
// every row simply runs once.
//
// Device bits, in either byte of a device word: 1 CRT, 2 TV, 4 EFP, 8 LFP. The option
// word: bits 15-0 the device word handed to the BIOS, 19-16 the requested devices, 28-24
// the option bits (DCTRL_* below), bit 31 no display control.

#include "diagnostics/framework/TestEntry.h"

#include <cstdint>

inline constexpr std::uint32_t DCTRL_NO_RESTORE = 1;        // keep the requested outputs at the end
inline constexpr std::uint32_t DCTRL_COMBO_WITH_CYCLE = 2;  // CRT & EFP, CRT & LFP after cycling
inline constexpr std::uint32_t DCTRL_COMBO_ONLY = 4;        // one run on the combination
inline constexpr std::uint32_t DCTRL_GFX_ONLY = 8;          // class-4 rows run once on the initial outputs
inline constexpr std::uint32_t DCTRL_FORCE_DETECT = 16;     // probe by switching instead of asking

inline constexpr std::uint32_t DCTRL_NONE = 0x80000000u;

// The device byte of a device word: the low byte when the word is below 256, else the high byte.
inline constexpr std::uint8_t device_byte(std::uint16_t word)
{
    return static_cast<std::uint8_t>(word < 0x100 ? word & 0xFF : word >> 8);
}

// The announcement name of a device byte.
const char* display_device_name(std::uint8_t devices);

class DCtrl {
public:
    explicit DCtrl(std::uint32_t display_word);
    ~DCtrl();
    DCtrl(const DCtrl&) = delete;
    DCtrl& operator=(const DCtrl&) = delete;

    // Runs a row as the display option says; returns the stop flag for the test loop.
    std::int32_t RunEntry(TestEntry* entry);

    int QueryDevices();
    std::uint16_t ProbeDevices();
    int NormalizeOptions();
    void SelectDevices(std::uint32_t requested);
    void PrintTable();
    void Announce(std::uint16_t devices);
    void Settle(std::uint16_t devices);

    // The wait in milliseconds when switching from the outputs `from` to `to`.
    static std::uint32_t settle_ms(std::uint16_t from, std::uint16_t to);

    std::uint32_t valid() const { return valid_; }
    std::uint16_t support() const { return support_; }
    std::uint32_t option_word() const { return option_; }

private:
    std::uint32_t options() const { return (option_ >> 24) & 0x1F; }
    std::uint32_t requested() const { return (option_ >> 16) & 0xF; }
    std::uint16_t device_word() const { return static_cast<std::uint16_t>(option_ & 0xFFFF); }
    std::int32_t run_plainly(TestEntry* entry);
    std::int32_t run_handler(TestEntry* entry);
    // Announces, switches to `devices`, settles and runs; a failed switch is a failed test
    // point and gives 0 (the run goes on).
    std::int32_t run_on(TestEntry* entry, std::uint16_t devices);
    void report_failed_switch(const TestEntry* entry, std::uint16_t devices);

    std::uint32_t valid_ = 1;
    std::uint16_t current_ = 0;
    std::uint16_t initial_ = 0;
    std::uint16_t support_ = 0;
    std::uint32_t option_ = 0;
};

// 1 when the active device word (5F64h BX=0100h) is 0x100 or above (pipe B), 0 below,
// 2 when the call fails.
int current_devices_high();
