#pragma once
// A watcher of the graphics device's register window (GraphicsDevice.h): the device tells
// the attached listener of every write and of every read outside its register table, and
// does nothing more while none is attached. Tests attach one to see which registers a
// program wrote and where it reached outside the table.

#include <cstdint>

namespace sim {

// One register access as the device handled it.
struct register_access {
    uint32_t offset;   // the register's own offset (in the table), else the access's
    uint32_t value;    // a write: the register's new value (in the table), else what was written
    bool write;
    bool in_map;       // false: the offset is outside the register table
};

class register_listener {
public:
    virtual ~register_listener() = default;
    virtual void on_register_access(const register_access& access) = 0;
};

}  // namespace sim
