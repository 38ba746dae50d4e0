#pragma once
// A folder laid out as the sysfs PCI tree (/sys/bus/pci/devices), built byte by byte here:
// per function a config file, a resource file, resourceN files (sparse, of the region's
// size), optionally a rom file and a driver link. `supported_platform` builds the PC the
// program supports: the host bridge 8086:4110 at 0:0.0 (graphics control 0x50 = 0x40, the
// configuration window at 0xE0000000), the graphics device 8086:4102 at 0:2.0 (registers
// at 0xFEB00000, aperture at 0xD0000000) with an option ROM, and a network function at
// 0:1F.0 of vendor 0x1234 with a memory window at 0xFE000000 (4 KiB).

#include "base/ByteOrder.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

struct FixtureRegion {
    uint64_t start = 0;
    uint64_t size = 0;
    bool memory = true;
};

struct FixtureFunction {
    unsigned bus = 0, device = 0, function = 0;
    std::vector<uint8_t> config;  // 256 or 4096 bytes (64: as a reader who is not root sees it)
    std::vector<FixtureRegion> regions;  // by index N of resourceN
    std::vector<uint8_t> rom;            // empty: no rom file
    std::string driver;                  // empty: none bound

    FixtureFunction(unsigned b, unsigned d, unsigned f, uint16_t vendor, uint16_t device_id, uint32_t class_code,
                    size_t size = 256)
        : bus(b), device(d), function(f), config(size, 0)
    {
        set16(0, vendor);
        set16(2, device_id);
        WriteLeBytes(&config[9], 3, class_code);
    }
    void set16(size_t at, uint16_t v) { WriteLe16(config, at, v); }
    void set32(size_t at, uint32_t v) { WriteLe32(config, at, v); }
    // A memory region N: its BAR in configuration space and its line in the resource file.
    void add_memory_region(unsigned index, uint64_t start, uint64_t size)
    {
        if (regions.size() <= index)
            regions.resize(index + 1);
        regions[index] = {start, size, true};
        set32(0x10 + 4 * index, uint32_t(start) | 0x8);
    }
    std::string name() const
    {
        char text[16];
        std::snprintf(text, sizeof text, "0000:%02x:%02x.%x", bus, device, function);
        return text;
    }
};

// A video option ROM image of `units` 512-byte blocks whose bytes sum to 0.
inline std::vector<uint8_t> fixture_option_rom(uint8_t units, const std::string& text)
{
    std::vector<uint8_t> rom(size_t{units} * 512, 0);
    rom[0] = 0x55;
    rom[1] = 0xAA;
    rom[2] = units;
    for (size_t i = 0; i < text.size() && 0x40 + i < rom.size(); ++i)
        rom[0x40 + i] = uint8_t(text[i]);
    uint8_t sum = 0;
    for (uint8_t b : rom)
        sum = uint8_t(sum + b);
    rom[0x17] = uint8_t(-sum);
    return rom;
}

class SysfsFixture {
public:
    explicit SysfsFixture(const std::string& tag)
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        base_ = std::filesystem::path(::testing::TempDir()) /
                ("sysfs_" + tag + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(base_);
        std::filesystem::create_directories(root());
        std::filesystem::create_directories(base_ / "drivers");
    }
    ~SysfsFixture() { std::filesystem::remove_all(base_); }

    std::filesystem::path root() const { return base_ / "devices"; }
    std::filesystem::path folder(const FixtureFunction& f) const { return root() / f.name(); }

    void add(const FixtureFunction& f) const
    {
        const auto dir = folder(f);
        std::filesystem::create_directories(dir);
        write(dir / "config", f.config);
        std::string lines;
        for (size_t i = 0; i < 13; ++i) {
            char line[80];
            if (i < f.regions.size() && f.regions[i].size != 0) {
                const auto& r = f.regions[i];
                std::snprintf(line, sizeof line, "0x%016llx 0x%016llx 0x%016llx\n", (unsigned long long)r.start,
                              (unsigned long long)(r.start + r.size - 1), r.memory ? 0x40200ull : 0x40101ull);
                std::filesystem::path region = dir / ("resource" + std::to_string(i));
                std::ofstream(region, std::ios::binary).close();
                std::filesystem::resize_file(region, r.size);
            } else {
                std::snprintf(line, sizeof line, "0x%016llx 0x%016llx 0x%016llx\n", 0ull, 0ull, 0ull);
            }
            lines += line;
        }
        std::ofstream(dir / "resource", std::ios::binary) << lines;
        if (!f.rom.empty())
            write(dir / "rom", f.rom);
        if (!f.driver.empty()) {
            std::filesystem::create_directories(base_ / "drivers" / f.driver);
            std::filesystem::create_symlink(base_ / "drivers" / f.driver, dir / "driver");
        }
    }

    std::vector<uint8_t> read(const std::filesystem::path& file) const
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The supported platform described above; `graphics_driver` binds a driver to 0:2.0.
    void supported_platform(const std::string& graphics_driver = "") const
    {
        FixtureFunction bridge(0, 0, 0, 0x8086, 0x4110, 0x060000, 4096);
        bridge.config[0x50] = 0x40;
        bridge.set32(0x60, 0xE0000001);
        add(bridge);
        FixtureFunction graphics(0, 2, 0, 0x8086, 0x4102, 0x030000);
        graphics.config[0x08] = 0x07;
        graphics.add_memory_region(0, 0xFEB00000, 0x80000);
        graphics.add_memory_region(2, 0xD0000000, 0x8000000);
        graphics.rom = fixture_option_rom(64, "FIXTURE VIDEO BIOS 05/06/21");
        graphics.driver = graphics_driver;
        add(graphics);
        FixtureFunction network(0, 0x1F, 0, 0x1234, 0xBEEF, 0x020000);
        network.config[0x08] = 0x02;
        network.config[0x3C] = 0x0B;
        network.add_memory_region(0, 0xFE000000, 0x1000);
        add(network);
    }

private:
    static void write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes)
    {
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    std::filesystem::path base_;
};

// Counts the opens of the files in a fixture tree's function folders from its construction
// on (through inotify), so that a test can tell which files the backend opened.
class FixtureOpenCounter {
public:
    explicit FixtureOpenCounter(const SysfsFixture& tree) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(fd_, 0);
        for (const auto& entry : std::filesystem::directory_iterator(tree.root())) {
            const int watch = inotify_add_watch(fd_, entry.path().c_str(), IN_OPEN);
            EXPECT_GE(watch, 0) << entry.path();
            folders_[watch] = entry.path().filename().string();
        }
    }
    ~FixtureOpenCounter()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    FixtureOpenCounter(const FixtureOpenCounter&) = delete;
    FixtureOpenCounter& operator=(const FixtureOpenCounter&) = delete;

    // The opens of `file` in the folder of `function` ("0000:00:02.0") so far.
    int opens(const std::string& function, const std::string& file)
    {
        drain();
        return counts_[function + "/" + file];
    }
    // The opens of every resourceN file of `function` so far.
    int resource_opens(const std::string& function)
    {
        drain();
        int n = 0;
        for (const auto& [name, count] : counts_)
            if (name.rfind(function + "/resource", 0) == 0 && name != function + "/resource")
                n += count;
        return n;
    }

private:
    void drain()
    {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0)
                    ++counts_[folders_[event->wd] + "/" + event->name];
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

    int fd_;
    std::map<int, std::string> folders_;
    std::map<std::string, int> counts_;
};
