/*
 * Answers a set of interrupt 21h functions through handlers registered on `real_mode_services`. A
 * handler returns true when it has answered, and false to let the call go on to another handler.
 * The drive, version and disk-geometry values are public fields that the configuration sets before
 * the program runs. Open handles live in one map that `open_read`, `close` (3Eh) and 4400h share,
 * each handle recording whether it names a character device.
 */
#include "host/sim/DosServices.h"

#include "base/AsciiCase.h"

#include <fcntl.h>
#include <unistd.h>

namespace sim {

namespace {
constexpr uint16_t error_invalid_handle = 6;

// The DOS error convention: the error code in AX and the carry flag set.
void fail(dos::rm_registers& r, uint16_t code) {
    r.set_ax(code);
    r.set_carry(true);
}
}  // namespace

void dos_services::install(real_mode_services& s) {
    s.add(0x21, 0x0B, [this](dos::rm_registers& r) {
        r.set_al(keys_.key_available() ? 0xFF : 0x00);
        return true;
    });
    s.add(0x21, 0x19, [this](dos::rm_registers& r) {
        r.set_al(current_drive);
        return true;
    });
    s.add(0x21, 0x2A, [this](dos::rm_registers& r) {
        clock_.tick();
        dos::date_time t = clock_.local_time();
        r.set_cx(static_cast<uint16_t>(t.year));
        r.set_dh(static_cast<uint8_t>(t.month));
        r.set_dl(static_cast<uint8_t>(t.day));
        r.set_al(static_cast<uint8_t>(t.weekday));
        return true;
    });
    s.add(0x21, 0x2C, [this](dos::rm_registers& r) {
        clock_.tick();
        dos::date_time t = clock_.local_time();
        r.set_ch(static_cast<uint8_t>(t.hour));
        r.set_cl(static_cast<uint8_t>(t.minute));
        r.set_dh(static_cast<uint8_t>(t.second));
        r.set_dl(static_cast<uint8_t>(t.hundredths));
        return true;
    });
    s.add(0x21, 0x30, [this](dos::rm_registers& r) {
        r.set_al(version_major);
        r.set_ah(version_minor);
        r.set_bx(0xFF00);  // OEM: the PC maker's DOS
        r.set_cx(0);
        return true;
    });
    s.add(0x21, 0x33, [this](dos::rm_registers& r) {
        // AL=00h reads the break flag into DL and AL=01h sets it from DL; any other subfunction
        // answers AL=FFh.
        if (r.al() == 0x00) {
            r.set_dl(break_checking ? 1 : 0);
        } else if (r.al() == 0x01) {
            break_checking = r.dl() != 0;
        } else {
            r.set_al(0xFF);
        }
        return true;
    });
    s.add(0x21, 0x36, [this](dos::rm_registers& r) { return free_disk_space(r); });
    s.add(0x21, 0x3E, [this](dos::rm_registers& r) {
        if (!close(r.bx())) fail(r, error_invalid_handle);
        else r.set_carry(false);
        return true;
    });
    s.add(0x21, 0x44, [this](dos::rm_registers& r) { return device_information(r); });
}

bool dos_services::device_information(dos::rm_registers& r) {
    // Only subfunction 00h is answered here; other IOCTL calls return false and go on to another
    // handler.
    if (r.al() != 0x00) return false;
    auto it = handles_.find(r.bx());
    if (it == handles_.end()) {
        fail(r, error_invalid_handle);
        return true;
    }
    // A character device: bit 7 set (and IOCTL supported); a file: bit 7 clear, the drive.
    r.set_dx(it->second ? 0x4080 : current_drive);
    r.set_carry(false);
    return true;
}

bool dos_services::free_disk_space(dos::rm_registers& r) {
    // DL=0 means the current drive, and DL is otherwise 1-based: with C: current (2), only 0 or 3
    // is answered, and any other drive gets AX=FFFFh.
    unsigned drive = r.dl() == 0 ? current_drive + 1u : r.dl();
    if (drive != current_drive + 1u) {
        r.set_ax(0xFFFF);  // invalid drive
        return true;
    }
    r.set_ax(sectors_per_cluster);
    r.set_bx(free_clusters);
    r.set_cx(bytes_per_sector);
    r.set_dx(total_clusters);
    return true;
}

// Device names match without regard to case. A file is opened only to see that it exists and is
// closed at once, so no host descriptor stays open.
bool dos_services::open_read(const char* name, uint16_t& handle) {
    const std::string upper = AsciiUppered(name);
    bool device = devices.count(upper) != 0;
    if (!device) {
        // Without waiting: a FIFO or a device of that name must not stall the program.
        int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return false;
        ::close(fd);
    }
    // At most 250 handles are open, and handles run from 5 to 254, wrapping to 5 and skipping used
    // ones. The search therefore always finds a free number, and a number is reused once it is
    // free again.
    if (handles_.size() >= 250) return false;
    while (handles_.count(next_handle_)) next_handle_ = static_cast<uint16_t>(next_handle_ < 254 ? next_handle_ + 1 : 5);
    handle = next_handle_;
    handles_[handle] = device;
    return true;
}

// False when the handle is not open, which 3Eh reports as error 6.
bool dos_services::close(uint16_t handle) { return handles_.erase(handle) == 1; }

}  // namespace sim
