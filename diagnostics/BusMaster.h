#pragma once
// Keeps the graphics device decoding for the run: sets I/O space, memory space and bus
// master enable in its command register, and puts the command register back at the end.

#include <cstdint>

class wa_BusMaster {
public:
    wa_BusMaster();
    ~wa_BusMaster();
    wa_BusMaster(const wa_BusMaster&) = delete;
    wa_BusMaster& operator=(const wa_BusMaster&) = delete;

    std::uint32_t failed = 0;       // 1 when enabling (or restoring) failed
    std::uint32_t restore = 0;      // 1 when the destructor writes saved back
    std::uint32_t saved = 0;        // configuration dword 0x04 (command and status) as found
    std::uint32_t family_mask = 0xFFFFFFFFu; // host-bridge families the object acts for

private:
    std::uint16_t bus_ = 0;
    std::uint16_t device_ = 0;
};
