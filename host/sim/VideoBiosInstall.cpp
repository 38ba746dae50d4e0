/*
 * Installs a machine's video BIOS. It loads a built option ROM into memory, creates a vbe_bios,
 * registers its handlers for AH 4Fh, 5Fh and 02h on interrupt 10h, and records it per machine so
 * that video_bios_of can find it. The configuration variant first reads the ROM and BIOS keys,
 * then installs. After that, it applies failure injection to the live BIOS and, when rom.image
 * names a file, replaces the ROM region with that file's image.
 */
#include "host/sim/VideoBiosInstall.h"

#include "host/sim/RealDataFiles.h"

#include "host/sim/VideoModes.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

namespace sim {

namespace {

constexpr uint64_t MODE_FRAME_LIMIT = 0x8000000;  // the 128 MiB aperture

// The interrupt handlers own the BIOS; this only finds it again.
std::map<const machine*, std::weak_ptr<vbe_bios>>& installed()
{
    // Keyed by machine address. Each access drops entries whose BIOS no longer exists, so a later
    // machine at a freed address does not find an earlier machine's BIOS.
    static std::map<const machine*, std::weak_ptr<vbe_bios>> bioses;
    for (auto it = bioses.begin(); it != bioses.end();)
        it = it->second.expired() ? bioses.erase(it) : std::next(it);
    return bioses;
}

void take_rom(config& settings, option_rom_layout& rom)
{
    // These keys shape the layout before the ROM is built. A rom.build_date of "none" leaves the
    // date empty.
    if (auto v = settings.take_number("rom.size_units", 1, 255))
        rom.size_units = static_cast<uint8_t>(*v);
    if (auto v = settings.take("rom.build_date"))
        rom.build_date = *v == "none" ? std::string() : *v;
    if (auto v = settings.take_flag("rom.vbt"))
        rom.with_vbt = *v;
    if (auto v = settings.take_flag("rom.valid_checksum"))
        rom.valid_checksum = *v;
}

void take_failures(config& settings, vbe_bios& bios)
{
    for (const auto& [key, value] : settings.take_prefixed("video.fail.")) {
        uint64_t function = 0;
        // The key's tail is read as hexadecimal, so video.fail.4F00 gives function 0x4F00. The
        // value "always" sets a permanent failure, and a number from 1 upward fails that call,
        // counted from installation.
        if (!parse_number("0x" + key.substr(std::string("video.fail.").size()), function) || function > 0xFFFF) {
            settings.add_error(key, "expected a function number such as 4F00");
            continue;
        }
        uint64_t nth = 0;
        if (value == "always")
            bios.fail_always(static_cast<uint16_t>(function));
        else if (parse_number(value, nth) && nth >= 1 && nth <= 0xFFFFFFFF)
            bios.fail_call(static_cast<uint16_t>(function), static_cast<unsigned>(nth));
        else
            settings.add_error(key, "expected always or a call number");
    }
}

} // namespace

// Parses a comma-separated list such as 112:640x480x8:9B, all or nothing: any bad item returns
// false and leaves `modes` untouched. An empty text gives an empty list.
bool parse_vbe_modes(const std::string& text, std::vector<vbe_mode>& modes)
{
    std::vector<vbe_mode> parsed;
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        unsigned number = 0, width = 0, height = 0, bpp = 0, attributes = 0;
        char tail = 0;
        // Exactly five fields must be read. Any text after them fills the %c and makes the count
        // 6, which rejects the item.
        if (std::sscanf(item.c_str(), " %x:%ux%ux%u:%x %c", &number, &width, &height, &bpp, &attributes, &tail) != 5 ||
            number > 0x1FF || width > 0xFFFF || height > 0xFFFF || bpp > 32 || attributes > 0xFFFF)
            return false;
        // The display scans a mode's frame out of the aperture: a larger one cannot exist.
        const uint64_t frame = uint64_t{width} * ((bpp + 7) / 8) * height;
        // For example, 16384 x 8192 at 32 bits needs 512 MiB and is refused, while 1920 x 1080 at
        // 32 bits needs about 7.9 MiB and is accepted.
        if (frame > MODE_FRAME_LIMIT)
            return false;
        parsed.push_back({static_cast<uint16_t>(number), static_cast<uint16_t>(width), static_cast<uint16_t>(height),
                          static_cast<uint8_t>(bpp), static_cast<uint16_t>(attributes)});
    }
    modes = std::move(parsed);
    return true;
}

std::shared_ptr<vbe_bios> install_video_bios(machine& m, const option_rom_layout& rom, const vbe_bios_config& bios)
{
    // The built ROM is loaded first; a rom.image given in the configuration overwrites it later.
    m.memory().load(OPTION_ROM_BASE, build_option_rom(rom));
    auto video = std::make_shared<vbe_bios>(bios, m.memory());
    // A BIOS without VBE answers none of the VBE functions.
    video_modes* modes = m.part<video_modes>();
    // The video_modes part is looked up once here, so one added later is not seen; with none, VBE
    // stays on. Returning false passes the call on to earlier handlers.
    m.services().add(0x10, 0x4F, [video, modes](dos::rm_registers& r) {
        return (modes == nullptr || modes->vbe) && video->vbe(r);
    });
    m.services().add(0x10, 0x5F, [video](dos::rm_registers& r) { return video->video_bios(r); });
    m.services().add(0x10, 0x02, [video](dos::rm_registers& r) { return video->set_cursor(r); });
    // Replaces any earlier BIOS of this machine in the lookup, while the earlier BIOS's handlers
    // stay registered behind the new ones.
    installed()[&m] = video;
    return video;
}

void install_video_bios(machine& m, config& settings)
{
    option_rom_layout rom;
    take_rom(settings, rom);
    vbe_bios_config bios;
    // Exactly four characters are required, the four bytes 5F01h packs into EBX.
    if (auto v = settings.take("video.build_number")) {
        if (v->size() == 4)
            bios.build_number = *v;
        else
            settings.add_error("video.build_number", "expected 4 characters");
    }
    // On a parse error, bios.modes keeps its default list and the error is recorded.
    if (auto v = settings.take("video.modes"); v && !parse_vbe_modes(*v, bios.modes))
        settings.add_error("video.modes",
                           "expected number:WIDTHxHEIGHTxBPP:attributes, comma-separated, each frame within the "
                           "128 MiB aperture");
    if (auto v = settings.take_flag("video.mode_list_outside_block"))
        bios.mode_list_outside_block = *v;
    if (auto v = settings.take_number("video.oem_revision", 0, 0xFFFF))
        bios.oem_revision = static_cast<uint16_t>(*v);
    if (auto v = settings.take_number("video.active_devices", 0, 0xFFFF))
        bios.active_devices = static_cast<uint16_t>(*v);
    if (auto v = settings.take_number("video.support_devices", 0, 0xFFFF))
        bios.support_devices = static_cast<uint16_t>(*v);
    auto video = install_video_bios(m, rom, bios);
    // Failures are set on the installed BIOS itself, since vbe_bios_config has no place for them.
    take_failures(settings, *video);
    if (auto path = settings.take("rom.image")) {
        // A real machine's image in place of the built one; past it the region reads all ones.
        m.note_input_file("rom.image", *path);
        std::string error;
        if (auto image = read_option_rom_file(*path, error)) {
            // The region is filled with 0xFF and the image is copied at its start.
            std::vector<uint8_t> region(machine_options::option_rom_size, 0xFF);
            std::copy(image->begin(), image->end(), region.begin());
            m.memory().load(OPTION_ROM_BASE, region);
        } else {
            settings.add_error("rom.image", error);
        }
    }
}

vbe_bios* video_bios_of(const machine& m)
{
    auto& bioses = installed();
    auto it = bioses.find(&m);
    // Returns null when no BIOS was installed for this machine or its BIOS no longer exists. The
    // pointer stays valid only while the registered handlers hold the BIOS.
    return it == bioses.end() ? nullptr : it->second.lock().get();
}

} // namespace sim
