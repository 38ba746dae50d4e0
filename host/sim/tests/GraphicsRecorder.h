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

    void on_translation_error(uint32_t graphics_address) override { translation_errors_.push_back(graphics_address); }
    void on_vertical_blanks(uint64_t frames) override { vertical_blanks_ += frames; }
    void on_blit_done(uint32_t) override { ++blits_done_; }
    void on_blit_refused(const refused_blit& blit) override { refused_blits_.push_back(blit); }

    // The graphics addresses that did not translate, in order.
    const std::vector<uint32_t>& translation_errors() const { return translation_errors_; }
    uint64_t vertical_blanks() const { return vertical_blanks_; }
    uint64_t blits_done() const { return blits_done_; }
    const std::vector<refused_blit>& refused_blits() const { return refused_blits_; }

private:
    graphics_device& device_;
    graphics_listener* previous_;
    std::vector<uint32_t> translation_errors_;
    uint64_t vertical_blanks_ = 0;
    uint64_t blits_done_ = 0;
    std::vector<refused_blit> refused_blits_;
};

}  // namespace sim
