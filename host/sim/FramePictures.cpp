#include "host/sim/FramePictures.h"

#include "host/sim/FramePng.h"
#include "host/sim/GraphicsDevice.h"
#include "host/sim/GraphicsInstall.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sim {

namespace {

struct frame_writer {
    machine* pc = nullptr;
    uint64_t checked_at_us = ~uint64_t{0};
    uint64_t previous_call_us = ~uint64_t{0};
    std::vector<uint32_t> last;
    unsigned written = 0;

    // Looks only while the program waits on the keyboard, once per wait, so that tests
    // polling for a break stay fast. A read waits by itself (until there is a key: the
    // person judges what is shown); status checks wait when two come with the clock
    // standing still (a loop asking whether a key is there).
    void look(bool reading) {
        const uint64_t now = pc->clock().now_us();
        const bool waiting = reading || now == previous_call_us;
        previous_call_us = now;
        if (!waiting || now == checked_at_us) return;
        checked_at_us = now;
        graphics_device* device = graphics_of(*pc);
        if (device == nullptr || !device->screen_on()) return;
        const display_plane plane = device->plane();
        if (plane.width == 0 || plane.height == 0) return;
        std::vector<uint32_t> frame = device->scan_out(0);
        if (frame == last || frame.size() != size_t{plane.width} * plane.height) return;
        char name[32];
        std::snprintf(name, sizeof name, "FRAME%03u.PNG", written + 1);
        std::string error;
        if (write_png(name, plane.width, plane.height, frame, error))
            ++written;
        else
            std::fprintf(stderr, "sim: the frame is not written: %s\n", error.c_str());
        last = std::move(frame);
    }
};

}  // namespace

void install_frame_pictures(machine& m, config& settings) {
    const std::optional<bool> chosen = settings.take_flag("screen.frames");
    if (chosen && !*chosen) return;
    auto writer = std::make_shared<frame_writer>();
    writer->pc = &m;
    const bool always = chosen.has_value();
    machine* pc = &m;
    m.keys().on_call([writer, always, pc](bool reading) {
        if (always || pc->keys().reads_terminal()) writer->look(reading);
    });
}

}  // namespace sim
