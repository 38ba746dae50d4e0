#pragma once
// Records what a graphics device tells its graphics listener (translation errors, vertical
// blanks, blits done and refused), from construction until destruction (then the listener
// attached before comes back).

#include "host/sim/GraphicsDevice.h"
#include "host/sim/GraphicsListener.h"

#include <cstdint>
#include <vector>

namespace sim {

class graphics_recorder : public graphics_listener {
public:
    explicit graphics_recorder(graphics_device& device)
        : device_(device), previous_(device.graphics_listener())
    {
        device_.set_graphics_listener(this);
    }
    ~graphics_recorder() override { device_.set_graphics_listener(previous_); }
    graphics_recorder(const graphics_recorder&) = delete;
    graphics_recorder& operator=(const graphics_recorder&) = delete;

    void on_translation_error(uint32_t graphics_address) override { untranslated_.push_back(graphics_address); }
    void on_vertical_blanks(uint64_t frames) override { frames_blanked_ += frames; }
    void on_blit_done(uint32_t) override { ++blits_; }
    void on_blit_refused(const refused_blit& blit) override { refusals_.push_back(blit); }

    // The graphics addresses that did not translate, in order.
    const std::vector<uint32_t>& untranslated() const { return untranslated_; }
    // The vertical blanks that passed with the screen on.
    uint64_t frames_blanked() const { return frames_blanked_; }
    // The blits done, and those refused.
    uint64_t blits() const { return blits_; }
    const std::vector<refused_blit>& refusals() const { return refusals_; }

private:
    graphics_device& device_;
    graphics_listener* previous_;
    std::vector<uint32_t> untranslated_;
    uint64_t frames_blanked_ = 0;
    uint64_t blits_ = 0;
    std::vector<refused_blit> refusals_;
};

}  // namespace sim
