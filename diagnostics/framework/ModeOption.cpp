#include "diagnostics/framework/OptionParser.h"

#include "base/HexDigit.h"
#include "diagnostics/framework/OptionMessage.h"
#include "diagnostics/framework/OptionRecord.h"

namespace {

// Reads a hexadecimal number (optional 0x prefix) at `text` at full width; a number too
// big for 32 bits reads as 0xFFFFFFFF, which no mode is. Returns false when no number
// starts there.
bool read_mode_number(const char* text, std::uint32_t& number)
{
    const char* p = text;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && IsHexDigit(p[2]))
        p += 2;
    if (!IsHexDigit(*p))
        return false;
    std::uint64_t value = 0;
    for (; IsHexDigit(*p); ++p) {
        value = value * 16 + static_cast<std::uint64_t>(ParseHexDigit(*p));
        if (value > 0xFFFFFFFFu)
            value = 0x100000000u;
    }
    number = value > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(value);
    return true;
}

bool is_mode(std::uint32_t number) { return number >= MODE_BITMAP_FIRST && number <= MODE_BITMAP_LAST; }

} // namespace

int parse_mode_option(const char* keyword, const char* value)
{
    for (std::uint32_t& dword : g_options.mode_bitmap)
        dword = 0;

    bool accepted = false;
    const char* position = value;
    std::uint32_t number = 0;
    while (*position != '\0' && read_mode_number(position, number)) {
        if (is_mode(number)) {
            g_options.mode_bitmap[mode_bitmap_dword(number)] |= mode_bitmap_bit(number);
            accepted = true;
        } else if (!accepted) {
            break;
        }
        // Past this number's digits, then past everything up to the next digit: any
        // character that is no hexadecimal digit separates modes.
        while (IsHexDigit(*position))
            ++position;
        while (*position != '\0' && !IsHexDigit(*position))
            ++position;
    }
    if (accepted)
        return 1;

    option_message("Invalid video mode specified for -o %s %s option\n", keyword, position);
    option_message(" - Verify mode(s) in range ( 0x100 to 0x1FF )\n");
    option_message(" - Verify modes are NOT enclosed in quotes in the INI file\n");
    return 0;
}
