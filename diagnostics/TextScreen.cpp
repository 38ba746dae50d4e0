/*
 * Colours the text screen at the end of the run. It rewrites only the attribute byte of each cell
 * in colour text memory, and only after a probe shows that this memory holds a written byte.
 */
#include "diagnostics/TextScreen.h"

#include "host/dos/Memory.h"

namespace {

// Attribute bytes are at the odd addresses of the two-byte cells, so stepping by 2 from here
// leaves every character as it is.
constexpr std::uint32_t first_attribute = 0xB8001;
constexpr std::uint32_t last_attribute = 0xBFFFF;

// Whether the colour text screen answers: a changed attribute byte reads back (then the
// byte is put back).
bool text_screen_present()
{
    const std::uint8_t found = dos::peek8(first_attribute);
    // XOR with 0x5A always changes the byte, so reading back the probe means the memory kept a
    // write.
    const std::uint8_t probe = static_cast<std::uint8_t>(found ^ 0x5A);
    dos::poke8(first_attribute, probe);
    const bool present = dos::peek8(first_attribute) == probe;
    dos::poke8(first_attribute, found);
    return present;
}

} // namespace

void color_text_screen(std::uint32_t color, int exit_code)
{
    std::uint8_t attribute = 0x07;
    if (color) {
        switch (exit_code) {
        case 0:
            attribute = 0x2F;
            break;
        case 1:
            attribute = 0x07;
            break;
        case 2:
            attribute = 0x4F;
            break;
        default:
            // Any other code returns before the probe, and the screen is left as it is.
            return;
        }
    }
    if (!text_screen_present())
        return;
    for (std::uint32_t address = first_attribute; address <= last_attribute; address += 2)
        dos::poke8(address, attribute);
}
