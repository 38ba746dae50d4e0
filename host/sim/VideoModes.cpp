/*
 * Registers the interrupt 10h mode services for the video_modes part: one handler for AH=4Fh that
 * takes subfunctions 02h and 03h, one for AH=00h and one for AH=0Fh. All three share one
 * video_modes object held by the machine and reached through a captured pointer, so a mode set
 * through either interface is what both get-mode calls report. Which VBE numbers 4F02h accepts is
 * decided at each call: the installed video BIOS's mode list when there is one, otherwise the
 * part's own vbe_modes set. The configured installer runs the plain one and then applies video.vbe
 * and video.mode.
 */
#include "host/sim/VideoModes.h"

#include "host/sim/VideoBiosInstall.h"

namespace sim {

namespace {
constexpr uint16_t vbe_ok = 0x004F;
constexpr uint16_t vbe_failed = 0x014F;
}  // namespace

video_modes& install_video_modes(machine& m) {
    video_modes& v = m.add_part(std::make_shared<video_modes>());
    video_modes* state = &v;
    machine* pc = &m;
    // Looks the BIOS up on every call rather than once here, so the answer follows whether a video
    // BIOS is installed at the time of the call, whether it was installed before or after this
    // part.
    auto vbe_mode_known = [state, pc](uint16_t mode) {
        if (vbe_bios* bios = video_bios_of(*pc)) {
            for (const vbe_mode& vm : bios->config().modes)
                if (vm.number == mode) return true;
            return false;
        }
        return state->vbe_modes.count(mode) != 0;
    };
    m.services().add(0x10, 0x4F, [state, vbe_mode_known](dos::rm_registers& r) {
        // With VBE off, the handler declines every AH=4Fh call by returning false, whatever the
        // subfunction.
        if (!state->vbe) return false;
        switch (r.al()) {
        case 0x02: {
            // Only the low 9 bits name the mode, so flag bits above them are dropped: BX=4114h is
            // checked as 0x114. Numbers below 0x100 are looked up among the legacy modes, so 4F02h
            // with BX=3 sets text mode 3.
            uint16_t mode = r.bx() & 0x1FF;
            bool known = mode >= 0x100 ? vbe_mode_known(mode) : state->legacy_modes.count(mode) != 0;
            // Only a known mode changes current and is counted and recorded; an unknown one leaves
            // all three as they were and gets AX=014Fh.
            if (known) {
                state->current = mode;
                ++state->mode_sets;
                state->set_record.push_back(mode);
            }
            r.set_ax(known ? vbe_ok : vbe_failed);
            return true;
        }
        case 0x03:
            r.set_ax(vbe_ok);
            // Returns whatever was set last, which may be a legacy mode set through AH=00h.
            r.set_bx(state->current);
            return true;
        default:
            return false;
        }
    });
    m.services().add(0x10, 0x00, [state](dos::rm_registers& r) {
        uint8_t mode = r.al() & 0x7F;  // bit 7: keep the screen
        // An unknown mode is ignored but the call is still reported as handled, and no register is
        // changed.
        if (state->legacy_modes.count(mode)) {
            state->current = mode;
            ++state->mode_sets;
            state->set_record.push_back(mode);
        }
        return true;
    });
    m.services().add(0x10, 0x0F, [state](dos::rm_registers& r) {
        // A VBE mode reads back as its low byte; text modes 0/1 have 40 columns.
        r.set_al(static_cast<uint8_t>(state->current));
        r.set_ah(state->current <= 1 ? 40 : 80);
        // Page 0 is the only page ever reported.
        r.set_bh(0);
        return true;
    });
    return v;
}

void install_video_modes(machine& m, config& c) {
    video_modes& v = install_video_modes(m);
    if (auto vbe = c.take_flag("video.vbe")) v.vbe = *vbe;
    if (auto mode = c.take("video.mode")) {
        uint64_t n = 0;
        // The value is tried first with a 0x prefix added, so "13" means mode 0x13, not 13; only
        // if that fails is the text parsed as written. The limit 0x1FF matches the 9 bits 4F02h
        // keeps. A bad value becomes a configuration error and current keeps its default.
        if (parse_number("0x" + *mode, n) && n <= 0x1FF) v.current = static_cast<uint16_t>(n);
        else if (parse_number(*mode, n) && n <= 0x1FF) v.current = static_cast<uint16_t>(n);
        else c.add_error("video.mode", "expected a hexadecimal mode up to 0x1FF");
    }
}

}  // namespace sim
