#include "host/sim/MonitorInstall.h"

#include "base/ByteOrder.h"
#include "host/sim/RealDataFiles.h"

#include "host/sim/VideoBiosInstall.h"
#include "host/sim/VideoModes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace sim {

namespace {

constexpr size_t EDID_BLOCK = 128;
constexpr uint8_t EDID1_HEADER[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

void seal(std::vector<uint8_t>& bytes, std::size_t checksum_at)
{
    uint8_t sum = 0;
    for (std::size_t i = 0; i < checksum_at; ++i)
        sum = static_cast<uint8_t>(sum + bytes[i]);
    bytes[checksum_at] = static_cast<uint8_t>(0 - sum);
}

void put(std::vector<uint8_t>& bytes, std::size_t at, std::initializer_list<uint8_t> values)
{
    for (uint8_t v : values)
        bytes[at++] = v;
}

void put_text(std::vector<uint8_t>& bytes, std::size_t at, const char* text)
{
    std::memcpy(bytes.data() + at, text, std::strlen(text));
}

}  // namespace

std::vector<uint8_t> build_monitor_edid13()
{
    std::vector<uint8_t> e(128, 0);
    put(e, 0, {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00});
    put(e, 8, {0x45, 0x74});               // "QKT"
    put(e, 10, {0x2B, 0x1A});              // product 0x1A2B
    put(e, 12, {0x4E, 0x61, 0xBC, 0x00});  // serial 12345678
    put(e, 16, {12, 17});                  // week 12 of 2007
    put(e, 18, {1, 3});                    // EDID 1.3
    put(e, 20, {0x0E, 32, 24, 120, 0xEA}); // analog, 32 x 24 cm, gamma 2.20, DPMS, RGB, preferred
    put(e, 25, {0xEE, 0x91, 0xA3, 0x54, 0x4C, 0x99, 0x26, 0x0F, 0x50, 0x54});
    put(e, 35, {0x21, 0x08, 0x00});        // 640x480@60, 800x600@60, 1024x768@60
    put(e, 38, {0x61, 0x4F, 0x45, 0x59, 0x81, 0x80, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01});
    // 1024 x 768 at 65.00 MHz, digital separate sync, both polarities negative.
    put(e, 54, {0x64, 0x19, 0x00, 0x40, 0x41, 0x00, 0x26, 0x30, 0x18, 0x88, 0x36, 0x00, 0x45, 0xF4, 0x10, 0x00,
                0x00, 0x18});
    // 1280 x 720 at 74.24 MHz (clock word 0x1D00), digital separate sync, both positive.
    put(e, 72, {0x00, 0x1D, 0x00, 0x72, 0x51, 0xD0, 0x1E, 0x20, 0x6E, 0x28, 0x55, 0x00, 0x00, 0x00, 0x00, 0x00,
                0x00, 0x1E});
    // Range limits: 50-75 Hz, 30-61 kHz, 80 MHz.
    put(e, 90, {0x00, 0x00, 0x00, 0xFD, 0x00, 50, 75, 30, 61, 8, 0x00, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20});
    put(e, 108, {0x00, 0x00, 0x00, 0xFC, 0x00});
    put_text(e, 113, "Demo Monitor\n");
    seal(e, 127);
    return e;
}

std::vector<uint8_t> build_monitor_edid20()
{
    std::vector<uint8_t> e(256, 0);
    e[0x00] = 0x20;
    put(e, 0x01, {0x45, 0x74, 0x2C, 0x1A, 20, 0xD7, 0x07});  // "QKT", product 0x1A2C, week 20 of 2007
    put_text(e, 0x08, "Quokkat Displays");
    e[0x18] = 0x09;
    put_text(e, 0x19, "QK-1500 Panel");
    put_text(e, 0x28, "SN0042");
    e[0x40] = 0x80;                                  // VESA FPDI-2, no secondary
    e[0x41] = 0x50;                                  // LVDS
    put(e, 0x42, {0xC2, 25, 65, 0x20});              // enable high, rising edge, 2 receivers; 25-65 MHz; 18-bit TFT
    e[0x4A] = 0x10;                                  // RGB
    put(e, 0x4B, {0x66, 0x60});                      // 6, 6, 6, 0 bits
    e[0x4F] = 0x13;                                  // LCD, TFT
    e[0x50] = 0x85;                                  // colour, normal landscape, desktop
    e[0x51] = 0xE0;                                  // standby, suspend, active off
    e[0x52] = 0x00;
    put(e, 0x54, {0x25, 0x35});                      // rise 5 * 10e-2, fall 5 * 10e-3
    put(e, 0x56, {0xDC, 0x05, 0x00, 120, 255, 255, 255, 0x40});  // 150 cd/m^2, gamma 2.20, standard RGB
    put(e, 0x5E, {0xEE, 0x91, 0xA3, 0x54, 0x4C, 0x99, 0x26, 0x0F, 0x50, 0x54});
    put(e, 0x72, {0x30, 0x01, 0xE4, 0x00, 0x00, 0x04, 0x00, 0x03, 30, 30});  // 304 x 228 mm, 1024 x 768, 0.30 mm
    e[0x7D] = 0x01;                                  // GTF set 2: standard CRT parameters
    e[0x7E] = 0x10;                                  // one frequency range
    e[0x7F] = 0x09;                                  // one timing code, one detailed timing
    put(e, 0x80, {56, 75, 30, 61, 25, 0, 65, 0});    // frequency range
    put(e, 0x88, {48, 60, 100, 0x08});               // timing code: 1024 pixels, 60 Hz, 100:100? LP high
    put(e, 0x8C, {0x64, 0x19, 0x00, 0x40, 0x41, 0x00, 0x26, 0x30, 0x18, 0x88, 0x36, 0x00, 0x30, 0xE4, 0x10, 0x00,
                  0x00, 0x18});
    seal(e, 255);
    return e;
}

std::vector<uint8_t> build_panel_supplemental_block(const flat_panel_config& panel)
{
    std::vector<uint8_t> block(256, 0);
    if (panel.signature_nul) {
        std::memcpy(block.data(), panel.signature.data(), std::min<std::size_t>(panel.signature.size(), 6));
        WriteLe16(block, 7, static_cast<uint16_t>(panel.version));
    } else {
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<uint8_t>(panel.signature.empty() ? 'X' : panel.signature[i % panel.signature.size()]);
    }
    return block;
}

std::vector<uint8_t> build_panel_info_block(const flat_panel_config& panel)
{
    std::vector<uint8_t> block(32, 0);
    WriteLe16(block, 0, static_cast<uint16_t>(panel.width));
    WriteLe16(block, 2, static_cast<uint16_t>(panel.height));
    put(block, 4, {panel.kind, 0, panel.red_bits, panel.green_bits, panel.blue_bits, panel.reserved_bits});
    return block;
}

namespace {

void take_panel(config& settings, flat_panel_config& panel)
{
    if (auto v = settings.take_flag("panel.supplemental"))
        panel.supplemental = *v;
    if (auto v = settings.take_flag("panel.info"))
        panel.info = *v;
    if (auto v = settings.take("panel.signature")) {
        if (v->size() > 6)
            settings.add_error("panel.signature", "expected at most 6 characters");
        else
            panel.signature = *v;
    }
    if (auto v = settings.take_flag("panel.signature_nul"))
        panel.signature_nul = *v;
    if (auto v = settings.take_number("panel.version", 0, 0xFFFF))
        panel.version = static_cast<uint16_t>(*v);
    if (auto v = settings.take("panel.size")) {
        unsigned w = 0, h = 0;
        char tail = 0;
        if (std::sscanf(v->c_str(), "%ux%u%c", &w, &h, &tail) == 2 && w <= 0xFFFF && h <= 0xFFFF)
            panel.width = static_cast<uint16_t>(w), panel.height = static_cast<uint16_t>(h);
        else
            settings.add_error("panel.size", "expected WIDTHxHEIGHT");
    }
    if (auto v = settings.take_number("panel.kind", 0, 0xFF))
        panel.kind = static_cast<uint8_t>(*v);
    if (auto v = settings.take("panel.rgb_bits")) {
        unsigned r = 0, g = 0, b = 0;
        char tail = 0;
        if (std::sscanf(v->c_str(), "%u:%u:%u%c", &r, &g, &b, &tail) == 3 && r < 256 && g < 256 && b < 256)
            panel.red_bits = uint8_t(r), panel.green_bits = uint8_t(g), panel.blue_bits = uint8_t(b);
        else
            settings.add_error("panel.rgb_bits", "expected R:G:B");
    }
    if (auto v = settings.take_number("panel.reserved_bits", 0, 0xFF))
        panel.reserved_bits = static_cast<uint8_t>(*v);
}

// The byte that makes the structure's bytes sum to 0: the last byte of an EDID 2.0
// structure (version 2 in the high nibble of byte 0), else the last byte of the first block,
// the only block an EDID 1.x reader sums.
size_t checksum_offset(const std::vector<uint8_t>& edid)
{
    return (edid[0] >> 4) == 2 ? edid.size() - 1 : EDID_BLOCK - 1;
}

bool has_edid1_header(const std::vector<uint8_t>& edid)
{
    return std::equal(std::begin(EDID1_HEADER), std::end(EDID1_HEADER), edid.begin());
}

// Damage beyond the checksum. header: two bytes of the fixed 8-byte header change by 0xFF
// and 0x01, so that the sum stays what it was and only the header tells;
// truncated: the transfer of the first block stops after 64 bytes, the rest of it (checksum
// included) reads as an idle bus (0xFF) and nothing follows it.
bool damage_edid(std::vector<uint8_t>& edid, const std::string& kind, std::string& error)
{
    if (kind == "header") {
        if (!has_edid1_header(edid)) {
            error = "header damage needs an EDID 1.x block (00 FF FF FF FF FF FF 00 first)";
            return false;
        }
        edid[1] = 0x00;
        edid[6] = 0xFE;
    } else if (kind == "truncated") {
        edid.resize(EDID_BLOCK);
        std::fill(edid.begin() + EDID_BLOCK / 2, edid.end(), uint8_t{0xFF});
    } else if (kind != "none") {
        error = "expected none, header or truncated";
        return false;
    }
    return true;
}

constexpr uint16_t VBE_OK = 0x004F;
constexpr uint16_t VBE_FAILED = 0x014F;

}  // namespace

void install_monitor(machine& m, config& settings)
{
    std::vector<uint8_t> edid = build_monitor_edid13();
    if (auto v = settings.take("monitor.edid")) {
        if (*v == "2.0")
            edid = build_monitor_edid20();
        else if (*v != "1.3")
            settings.add_error("monitor.edid", "expected 1.3 or 2.0");
    }
    if (auto v = settings.take("monitor.edid_file")) {
        m.note_input_file("monitor.edid_file", *v);
        std::string error;
        if (auto bytes = read_edid_file(*v, error))
            edid = std::move(*bytes);
        else
            settings.add_error("monitor.edid_file", error);
    }
    if (auto v = settings.take("monitor.edid_checksum")) {
        if (*v == "bad")
            ++edid[checksum_offset(edid)];
        else if (*v != "good")
            settings.add_error("monitor.edid_checksum", "expected good or bad");
    }
    if (auto v = settings.take("monitor.edid_damage")) {
        std::string error;
        if (!damage_edid(edid, *v, error))
            settings.add_error("monitor.edid_damage", error);
    }
    flat_panel_config panel;
    take_panel(settings, panel);
    auto levels = settings.take_number("monitor.ddc_levels", 0, 0xFF);
    auto seconds = settings.take_number("monitor.ddc_seconds", 0, 0xFF);

    vbe_bios* video = video_bios_of(m);
    if (video == nullptr)
        return;
    video->config().edid = edid;
    if (levels)
        video->config().ddc_levels = static_cast<uint8_t>(*levels);
    if (seconds)
        video->config().ddc_seconds = static_cast<uint8_t>(*seconds);

    // The flat-panel blocks: the video BIOS takes the call (and any failure it was told
    // to give); the panel's own blocks then replace what it wrote.
    physical_memory& memory = m.memory();
    video_modes* modes = m.part<video_modes>();
    m.services().add(0x10, 0x4F, [video, panel, modes, &memory](dos::rm_registers& r) {
        if (r.ax() != 0x4F11 || (r.bl() != 0x00 && r.bl() != 0x01) || (modes != nullptr && !modes->vbe))
            return false;
        const bool supplemental = r.bl() == 0x00;
        if (!video->vbe(r))
            return false;
        if (r.ax() != VBE_OK)
            return true;
        if (!(supplemental ? panel.supplemental : panel.info)) {
            r.set_ax(VBE_FAILED);
            return true;
        }
        const std::vector<uint8_t> block =
            supplemental ? build_panel_supplemental_block(panel) : build_panel_info_block(panel);
        memory.write_block(uint32_t{r.es} * 16 + r.di(), block);
        return true;
    });
}

}  // namespace sim
