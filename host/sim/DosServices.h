#pragma once
// DOS as the simulated PC answers it: interrupt 21h functions 0Bh (keyboard status, which
// also lets a scripted Ctrl-C raise the break), 19h (current drive), 2Ah (date), 2Ch (time
// of day), 30h (version), 33h (break checking), 36h (free disk space), 3Eh (close) and
// 4400h (device information), and the handles of names opened for reading: the device
// names of `devices` (such as "EMMXXXX0" when an expanded-memory manager is loaded) and
// files in the working directory.

#include "host/sim/Keyboard.h"
#include "host/sim/RealModeServices.h"
#include "host/sim/VirtualClock.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace sim {

class dos_services {
public:
    dos_services(virtual_clock& clock, keyboard& keys) : clock_(clock), keys_(keys) {}

    // Registers the interrupt 21h handlers.
    void install(real_mode_services& services);

    uint8_t version_major = 6;
    uint8_t version_minor = 22;
    uint8_t current_drive = 2;  // 0 = A:, 2 = C:
    uint16_t sectors_per_cluster = 64;
    uint16_t bytes_per_sector = 512;
    uint16_t free_clusters = 16000;
    uint16_t total_clusters = 32000;
    bool break_checking = false;
    std::set<std::string> devices;  // character device names, upper case

    bool open_read(const char* name, uint16_t& handle);
    bool close(uint16_t handle);
    size_t open_handles() const { return handles_.size(); }

private:
    bool device_information(dos::rm_registers& r);
    bool free_disk_space(dos::rm_registers& r);

    virtual_clock& clock_;
    keyboard& keys_;
    std::map<uint16_t, bool> handles_;  // handle -> is a character device
    uint16_t next_handle_ = 5;
};

}  // namespace sim
