#pragma once
// Records the register accesses a graphics device tells its listener of, from construction
// until destruction (then the listener attached before comes back).

#include "host/sim/GraphicsDevice.h"
#include "host/sim/RegisterListener.h"

#include <vector>

namespace sim {

class register_recorder : public register_listener {
public:
    explicit register_recorder(graphics_device& device)
        : device_(device), previous_(device.register_listener())
    {
        device_.set_register_listener(this);
    }
    ~register_recorder() override { device_.set_register_listener(previous_); }
    register_recorder(const register_recorder&) = delete;
    register_recorder& operator=(const register_recorder&) = delete;

    void on_register_access(const register_access& access) override { accesses_.push_back(access); }

    const std::vector<register_access>& accesses() const { return accesses_; }
    void clear() { accesses_.clear(); }

private:
    graphics_device& device_;
    register_listener* previous_;
    std::vector<register_access> accesses_;
};

}  // namespace sim
