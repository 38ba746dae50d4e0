#pragma once
// A watcher of what the graphics device does besides its register accesses
// (GraphicsDevice.h; those go to the register listener, RegisterListener.h): the device
// tells the attached listener of each translation error, each run of vertical blanks and
// each blit it did or refused, and does nothing more while none is attached. Tests attach
// one to see what a program made the device do.

#include <cstdint>

namespace sim {

// A blit the engine refused because it reached outside the translated aperture.
struct refused_blit {
    uint32_t header;
    uint32_t address;        // the first graphics address outside
};

class graphics_listener {
public:
    virtual ~graphics_listener() = default;
    // A graphics address that did not translate (an invalid entry, or outside the
    // reserved memory while translation is off).
    virtual void on_translation_error(uint32_t /*graphics_address*/) {}
    // `frames` vertical blanks passed with the screen on.
    virtual void on_vertical_blanks(uint64_t /*frames*/) {}
    // A blit command done (one with an empty rectangle too), or refused.
    virtual void on_blit_done(uint32_t /*header*/) {}
    virtual void on_blit_refused(const refused_blit& /*blit*/) {}
};

}  // namespace sim
