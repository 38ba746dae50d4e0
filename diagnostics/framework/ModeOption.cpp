#include "diagnostics/framework/OptionParser.h"

#include "diagnostics/framework/OptionMessage.h"
#include "diagnostics/framework/OptionRecord.h"

#include <cctype>

namespace {

bool is_hex_digit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

int hex_digit(char c)
{
    const int u = std::tolower(static_cast<unsigned char>(c));
    return std::isdigit(u) ? u - '0' : u - 'a' + 10;
}

// Reads a hexadecimal number (optional 0x prefix) at `text` at full width; a number too
// big for 32 bits reads as 0xFFFFFFFF, which no mode is. Returns false when no number
// starts there.
bool read_mode_number(const char* text, std::uint32_t& number)
{
    const char* p = text;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && is_hex_digit(p[2]))
        p += 2;
    if (!is_hex_digit(*p))
        return false;
    std::uint64_t value = 0;
    for (; is_hex_digit(*p); ++p) {
        value = value * 16 + static_cast<std::uint64_t>(hex_digit(*p));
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
        while (is_hex_digit(*position))
            ++position;
        while (*position != '\0' && !is_hex_digit(*position))
            ++position;
    }
    if (accepted)
        return 1;

    option_message("Invalid video mode specified for -o %s %s option\n", keyword, position);
    option_message(" - Verify mode(s) in range ( 0x100 to 0x1FF )\n");
    option_message(" - Verify modes are NOT enclosed in quotes in the INI file\n");
    return 0;
}
