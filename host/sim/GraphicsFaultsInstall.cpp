/*
 * Builds one set of graphics faults from the configuration: the fault lists, the aliased address
 * line (0 to 26) and the display-off flag. If the machine has a graphics device, this set replaces
 * its faults.
 */
#include "host/sim/GraphicsFaultsInstall.h"

#include "host/sim/GraphicsInstall.h"

namespace sim {

namespace {

struct fault_key {
    const char* key;
    fault_kind kind;
};

constexpr fault_key fault_keys[] = {
    {"graphics.stuck_word", fault_kind::stuck_word},
    {"graphics.stuck_byte", fault_kind::stuck_byte},
    {"graphics.stuck_bits", fault_kind::stuck_bits},
    {"graphics.stuck_register", fault_kind::stuck_register},
};

// Address lines of the 128 MB aperture.
constexpr uint64_t LAST_ADDRESS_LINE = 26;

} // namespace

void install_graphics_faults(machine& m, config& settings)
{
    graphics_faults faults;
    for (const fault_key& k : fault_keys) {
        if (auto v = settings.take(k.key)) {
            std::string error;
            // A malformed list is reported under its key, and the entries parsed before it stay in
            // the set.
            if (!parse_faults(*v, k.kind, faults, error))
                settings.add_error(k.key, error);
        }
    }
    if (auto v = settings.take_number("graphics.alias_line", 0, LAST_ADDRESS_LINE))
        faults.short_address_line(static_cast<unsigned>(*v));
    if (auto v = settings.take_flag("graphics.display_off"))
        faults.set_display_off(*v);
    if (graphics_device* device = graphics_of(m))
        device->faults() = faults;
}

} // namespace sim
