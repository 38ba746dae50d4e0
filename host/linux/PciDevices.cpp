/*
 * Holds the Linux backend's windows onto hardware. The emulated configuration ports 0xCF8-0xCFF
 * and the memory-mapped configuration window both turn accesses into sysfs configuration reads and
 * writes. Resource windows map a function's resource file into the process, and refused windows
 * end the run on any access. Every write is put to the write gate first, and a refused one is
 * dropped. refuse_run is how a run ends here: through a test's handler, or with a message on
 * standard error and _exit with refusal_status.
 */
#include "host/linux/PciDevices.h"

#include "base/ByteOrder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace linuxpc {

namespace {

constexpr uint16_t address_port = 0xCF8;
constexpr uint32_t enable_bit = 0x80000000u;

std::string where(unsigned bus, unsigned device, unsigned function, uint32_t offset, unsigned size, uint32_t value) {
    char text[96];
    // Gives, for example, "configuration 0000:00:02.0 offset 0x010 size 4 value 0x00000001", the
    // text the gate sees.
    std::snprintf(text, sizeof text, "configuration 0000:%02x:%02x.%x offset 0x%03X size %u value 0x%08X", bus,
                  device, function, offset, size, value);
    return text;
}

}  // namespace

void refuse_run(const refusal_handler& handler, const std::string& message) {
    if (handler) {
        handler(message);
        // A handler may return, so every caller goes on after refuse_run and must give a harmless
        // result itself.
        return;
    }
    // Flushing before and after puts earlier output ahead of the message, and _exit flushes no
    // stdio buffers.
    std::fflush(nullptr);
    std::fprintf(stderr, "praxotek: %s\n", message.c_str());
    std::fflush(nullptr);
    _exit(refusal_status);
}

uint32_t config_ports::in(uint16_t port, unsigned size) {
    if (port >= address_port && port < address_port + 4) {
        // Only a 32-bit read at 0xCF8 returns the latch. Narrower reads, or reads at 0xCF9-0xCFB,
        // give 0xFFFFFFFF whatever their size.
        if (port == address_port && size == 4) return address_;
        return 0xFFFFFFFFu;
    }
    // With the enable bit clear, a data port read gives all ones of its size.
    if ((address_ & enable_bit) == 0) return size == 4 ? 0xFFFFFFFFu : (1u << (8 * size)) - 1;
    uint8_t bytes[4];
    // The latch gives the dword and the data port the byte within it. Latch 0x80001008 read at
    // 0xCFE with size 2 gives bus 0, device 2, function 0, register 0x0A.
    const unsigned reg = (address_ & 0xFC) + (port & 3);
    pci_.read_config((address_ >> 16) & 0xFF, (address_ >> 11) & 0x1F, (address_ >> 8) & 7, reg,
                     std::span<uint8_t>(bytes, size));
    // The bytes read are joined little-endian, the order of PCI configuration space.
    return ReadLeBytes(bytes, size);
}

void config_ports::out(uint16_t port, unsigned size, uint32_t value) {
    if (port == address_port && size == 4) {
        address_ = value;  // the address latch is the backend's own: nothing reaches the machine
        return;
    }
    const unsigned bus = (address_ >> 16) & 0xFF, device = (address_ >> 11) & 0x1F, function = (address_ >> 8) & 7;
    const unsigned reg = (address_ & 0xFC) + (port & 3);
    // Writes to the address ports other than a 32-bit one at 0xCF8, and data writes while the
    // enable bit is clear, are put to the gate but never reach sysfs.
    if (port < address_port + 4 || (address_ & enable_bit) == 0) {
        gate_.ask(where(bus, device, function, reg, size, value) + " (port 0x" + std::to_string(port) + ")");
        return;
    }
    // Only a write the gate accepts reaches the device's config file.
    if (!gate_.ask(where(bus, device, function, reg, size, value))) return;
    uint8_t bytes[4];
    WriteLeBytes(bytes, size, value);
    pci_.write_config(bus, device, function, reg, std::span<const uint8_t>(bytes, size));
}

uint32_t config_window::read(uint32_t offset, unsigned size) {
    uint8_t bytes[4];
    // Offset bits 20-27 select the bus, 15-19 the device, 12-14 the function and 0-11 the
    // register. Offset 0x00110004 gives bus 1, device 2, function 0, register 4.
    pci_.read_config((offset >> 20) & 0xFF, (offset >> 15) & 0x1F, (offset >> 12) & 7, offset & 0xFFF,
                     std::span<uint8_t>(bytes, size));
    return ReadLeBytes(bytes, size);
}

void config_window::write(uint32_t offset, unsigned size, uint32_t value) {
    const unsigned bus = (offset >> 20) & 0xFF, device = (offset >> 15) & 0x1F, function = (offset >> 12) & 7;
    // Marked "(window)" so that the gate's text tells these writes apart from port writes.
    if (!gate_.ask(where(bus, device, function, offset & 0xFFF, size, value) + " (window)")) return;
    uint8_t bytes[4];
    WriteLeBytes(bytes, size, value);
    pci_.write_config(bus, device, function, offset & 0xFFF, std::span<const uint8_t>(bytes, size));
}

resource_window::~resource_window() {
    if (base_ != nullptr) munmap(base_, size_);
}

volatile uint8_t* resource_window::map(bool writable) {
    // The mapping is kept and reused when it is already writable or only a read is needed. The
    // first write replaces a read-only mapping with a writable one, which then serves reads too.
    if (base_ != nullptr && (writable_ || !writable)) return static_cast<volatile uint8_t*>(base_);
    if (base_ != nullptr) {
        munmap(base_, size_);
        base_ = nullptr;
    }
    // Opened without blocking and mapped only when it is a regular file (a FIFO or a device
    // in its place is refused).
    const int fd = ::open(file_.c_str(), (writable ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        refuse_run(refuse_, "cannot open " + file_.string() + ": " + std::strerror(errno) +
                                (errno == EPERM ? " (kernel lockdown?)" : ""));
        // Null tells read and write to skip the access when a handler let the run go on.
        return nullptr;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        refuse_run(refuse_, "cannot map " + file_.string() + ": not a regular file");
        return nullptr;
    }
    // MAP_SHARED makes stores go to the resource file, not to a private copy.
    void* at = mmap(nullptr, size_, writable ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, fd, 0);
    // errno is saved before close() can change it.
    const int mapping_error = errno;
    ::close(fd);
    if (at == MAP_FAILED) {
        refuse_run(refuse_, "cannot map " + file_.string() + ": " + std::strerror(mapping_error) +
                                (mapping_error == EPERM ? " (kernel lockdown?)" : ""));
        return nullptr;
    }
    base_ = at;
    writable_ = writable;
    return static_cast<volatile uint8_t*>(base_);
}

uint32_t resource_window::read(uint32_t offset, unsigned size) {
    volatile uint8_t* base = map(false);
    // The bounds check is done in 64 bits, so offset 0xFFFFFFFE with size 4 does not wrap past it.
    // A failed mapping or an access out of range reads all ones of its size.
    if (base == nullptr || offset + uint64_t{size} > size_) return size == 4 ? 0xFFFFFFFFu : (1u << (8 * size)) - 1;
    switch (size) {
    // A volatile load of the exact width makes one device access of that width.
    case 4: return *reinterpret_cast<volatile uint32_t*>(base + offset);
    case 2: return *reinterpret_cast<volatile uint16_t*>(base + offset);
    default: return base[offset];
    }
}

void resource_window::write(uint32_t offset, unsigned size, uint32_t value) {
    char text[64];
    std::snprintf(text, sizeof text, " offset 0x%08X size %u value 0x%08X", offset, size, value);
    // The gate is asked before mapping, so a refused write never remaps the file writable.
    if (!gate_.ask("memory " + file_.string() + text)) return;
    volatile uint8_t* base = map(true);
    // An access out of range is dropped without a message.
    if (base == nullptr || offset + uint64_t{size} > size_) return;
    switch (size) {
    case 4: *reinterpret_cast<volatile uint32_t*>(base + offset) = value; break;
    case 2: *reinterpret_cast<volatile uint16_t*>(base + offset) = uint16_t(value); break;
    default: base[offset] = uint8_t(value); break;
    }
}

void refused_window::refuse(const char* access, const char* nothing, uint32_t offset, unsigned size) {
    char where[48];
    std::snprintf(where, sizeof where, " offset 0x%08X size %u", offset, size);
    // For example "write refused: memory of 0000:00:03.0 region 0 at 0x... offset ... (reason);
    // nothing was written to the machine and the run ends".
    refuse_run(refuse_, std::string(access) + " refused: memory of " + what_ + where + " (" + reason_ + "); nothing was " +
                            nothing + " the machine and the run ends");
}

uint32_t refused_window::read(uint32_t offset, unsigned size) {
    refuse("read", "read from", offset, size);
    return size == 4 ? 0xFFFFFFFFu : (1u << (8 * size)) - 1;  // a handler that lets the run go on
}

// The value is not needed, since nothing is written.
void refused_window::write(uint32_t offset, unsigned size, uint32_t) { refuse("write", "written to", offset, size); }

}  // namespace linuxpc
