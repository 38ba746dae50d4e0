#include "host/linux/SysfsPci.h"

#include "base/ByteOrder.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace linuxpc {

namespace {

constexpr uint64_t resource_io = 0x100;
constexpr uint64_t resource_mem = 0x200;

struct fd_closer {
    int fd;
    ~fd_closer() {
        if (fd >= 0) ::close(fd);
    }
};

// "0000:BB:DD.F" -> bus, device, function (domain 0 only).
bool parse_function_name(const std::string& name, pci_function_entry& f) {
    unsigned domain = 0, bus = 0, device = 0, function = 0;
    char tail = 0;
    if (name.size() != 12 || std::sscanf(name.c_str(), "%4x:%2x:%2x.%1x%c", &domain, &bus, &device, &function, &tail) != 4)
        return false;
    if (domain != 0 || device > 31 || function > 7) return false;
    f.bus = uint8_t(bus);
    f.device = uint8_t(device);
    f.function = uint8_t(function);
    return true;
}

// Opens a function's config file and reads what this reader may see of it: false with
// `error` set when it is no regular file or larger than config_file_limit, false with
// `error` empty when it cannot be opened or read (the function is left out, as one this
// reader cannot see).
bool open_config(pci_function_entry& f, uint8_t (&head)[12], std::string& error) {
    const std::filesystem::path path = f.folder / "config";
    auto file = std::make_shared<RegularFile>();
    const RegularFileStatus opened = file->Open(path.string());
    if (opened == RegularFileStatus::NotRegular) {
        error = DescribeRegularFileStatus(path.string(), opened, config_file_limit, 0);
        return false;
    }
    if (opened != RegularFileStatus::Ok) return false;
    // sysfs gives the size the kernel allows this reader to see only by reading; one byte
    // more than the limit shows a file that is larger.
    uint8_t bytes[config_file_limit + 1];
    const std::ptrdiff_t all = file->ReadAt(0, bytes, sizeof bytes);
    if (all > std::ptrdiff_t(config_file_limit)) {
        error = DescribeRegularFileStatus(path.string(), RegularFileStatus::TooLarge, config_file_limit, 0);
        return false;
    }
    if (all < 4) return false;
    std::copy_n(bytes, std::min<size_t>(size_t(all), sizeof head), head);
    f.config_size = uint32_t(all);
    f.config = std::move(file);
    return true;
}

// The regions of a function's resource file (none when it is missing or cannot be read);
// false with `error` set when it is no regular file or larger than resource_file_limit.
bool read_regions(pci_function_entry& f, std::string& error) {
    const std::string path = (f.folder / "resource").string();
    const RegularTextRead text = ReadRegularTextFile(path, resource_file_limit);
    if (text.status == RegularFileStatus::NotRegular || text.status == RegularFileStatus::TooLarge) {
        error = DescribeRegularFileStatus(path, text.status, resource_file_limit, text.errorNumber);
        return false;
    }
    f.regions = parse_resource_lines(text.text);
    return true;
}

}  // namespace

std::string pci_function_entry::name() const {
    char text[16];
    std::snprintf(text, sizeof text, "0000:%02x:%02x.%x", bus, device, function);
    return text;
}

std::vector<pci_region> parse_resource_lines(const std::string& text) {
    std::vector<pci_region> regions;
    std::istringstream lines(text);
    std::string line;
    for (unsigned index = 0; std::getline(lines, line); ++index) {
        unsigned long long start = 0, end = 0, flags = 0;
        if (std::sscanf(line.c_str(), "%llx %llx %llx", &start, &end, &flags) != 3) continue;
        if (end <= start || (flags & (resource_io | resource_mem)) == 0) continue;
        regions.push_back({index, start, end - start + 1, (flags & resource_mem) != 0});
    }
    return regions;
}

std::optional<sysfs_pci> sysfs_pci::open(const std::filesystem::path& root, std::string& error) {
    std::error_code ec;
    std::filesystem::directory_iterator it(root, ec);
    if (ec) {
        error = "cannot read " + root.string() + ": " + ec.message();
        return std::nullopt;
    }
    sysfs_pci pci;
    pci.root_ = root;
    for (const auto& entry : it) {
        pci_function_entry f;
        if (!parse_function_name(entry.path().filename().string(), f)) continue;
        f.folder = entry.path();
        uint8_t head[12];
        std::fill(std::begin(head), std::end(head), 0xFF);
        std::string refusal;
        if (!open_config(f, head, refusal)) {
            if (refusal.empty()) continue;
            error = refusal;
            return std::nullopt;
        }
        f.vendor = ReadLe16(head + 0);
        f.device_id = ReadLe16(head + 2);
        f.class_code = ReadLe24(head + 9);
        if (std::filesystem::is_symlink(f.folder / "driver", ec))
            f.driver = std::filesystem::read_symlink(f.folder / "driver", ec).filename().string();
        if (!read_regions(f, error)) return std::nullopt;
        pci.functions_.push_back(std::move(f));
    }
    if (pci.functions_.empty()) {
        error = "no PCI function under " + root.string();
        return std::nullopt;
    }
    std::sort(pci.functions_.begin(), pci.functions_.end(), [](const auto& a, const auto& b) {
        return std::tie(a.bus, a.device, a.function) < std::tie(b.bus, b.device, b.function);
    });
    return pci;
}

const pci_function_entry* sysfs_pci::find(unsigned bus, unsigned device, unsigned function) const {
    for (const auto& f : functions_)
        if (f.bus == bus && f.device == device && f.function == function) return &f;
    return nullptr;
}

void sysfs_pci::read_config(unsigned bus, unsigned device, unsigned function, uint32_t offset,
                            std::span<uint8_t> out) const {
    std::fill(out.begin(), out.end(), uint8_t{0xFF});
    const pci_function_entry* f = find(bus, device, function);
    if (f == nullptr || f->config == nullptr || offset >= f->config_size) return;
    size_t want = std::min<size_t>(out.size(), f->config_size - offset);
    if (f->config->ReadAt(offset, out.data(), want) < 0) std::fill(out.begin(), out.end(), uint8_t{0xFF});
}

bool sysfs_pci::write_config(unsigned bus, unsigned device, unsigned function, uint32_t offset,
                             std::span<const uint8_t> in) const {
    const pci_function_entry* f = find(bus, device, function);
    if (f == nullptr || offset + in.size() > f->config_size) return false;
    // Opened without blocking, and written only when it is still a regular file.
    fd_closer file{::open((f->folder / "config").c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    struct stat status {};
    if (file.fd < 0 || ::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode)) return false;
    return ::pwrite(file.fd, in.data(), in.size(), offset) == ssize_t(in.size());
}

std::optional<std::vector<uint8_t>> sysfs_pci::read_rom(const pci_function_entry& f, size_t limit,
                                                         std::string& error) const {
    const std::string path = (f.folder / "rom").string();
    RegularFile file;
    const RegularFileStatus opened = file.Open(path);
    if (opened == RegularFileStatus::NotRegular) {
        error = DescribeRegularFileStatus(path, opened, limit, 0);
        return std::nullopt;
    }
    if (opened != RegularFileStatus::Ok) return std::vector<uint8_t>{};
    // A ROM window larger than the limit (the option ROM area) is cut to it, as before.
    std::vector<uint8_t> bytes(limit);
    const std::ptrdiff_t n = file.Read(bytes.data(), bytes.size());
    bytes.resize(n > 0 ? size_t(n) : 0);
    return bytes;
}

}  // namespace linuxpc
