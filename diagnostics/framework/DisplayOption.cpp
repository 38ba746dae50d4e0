/*
 * Parses the value of the display option, "devices:options", into g_options.display. The device
 * number (0 to 15) goes into bits 19-16 and the option number (0 to 31) into bits 28-24; bit 31
 * and the low word are left 0. Each field must be whole decimal digits within its range. On any
 * error it writes a message to standard error, returns 0 and leaves g_options.display as it was.
 */
#include "diagnostics/framework/OptionParser.h"

#include "diagnostics/framework/OptionMessage.h"
#include "diagnostics/framework/OptionRecord.h"
#include "diagnostics/framework/OptionTokens.h"
#include "diagnostics/framework/OptionValues.h"
#include "diagnostics/framework/SplitFields.h"

#include <cstring>

namespace {

constexpr std::uint32_t max_devices = 15;
constexpr std::uint32_t max_device_options = 31;

// The number a message shows for a field: its leading decimal digits (0 when none).
int shown_number(const char* field)
{
    std::uint32_t number = 0;
    read_decimal_number(field, &number);
    // The mask keeps the shown number non-negative when read into an int.
    return static_cast<int>(number & 0x7FFFFFFF);
}

bool whole_number_in_range(const char* field, std::uint32_t max, std::uint32_t& number)
{
    const int length = read_decimal_number(field, &number);
    // The field must be digits to its end: for "3x", length is 1 and field[1] is 'x', so it is
    // rejected; a field with no digits gives length 0 and is rejected too.
    return length > 0 && field[length] == '\0' && number <= max;
}

} // namespace

int parse_display_option(const char* value)
{
    char devices[OPTION_TOKEN_SIZE] = "";
    char device_options[OPTION_TOKEN_SIZE] = "";
    if (!split_fields(value, ':', {devices, device_options})) {
        option_message("\nInvalid device(s) specified for -o display %d option\n", 0);
        return 0;
    }
    std::uint32_t dev = 0;
    std::uint32_t opt = 0;
    if (!whole_number_in_range(devices, max_devices, dev)) {
        option_message("\nInvalid device(s) specified for -o display %d option\n", shown_number(devices));
        return 0;
    }
    if (!whole_number_in_range(device_options, max_device_options, opt)) {
        option_message("\nInvalid device option specified for -o display %d:%d option\n", static_cast<int>(dev),
                       shown_number(device_options));
        return 0;
    }
    // For "5:2" this gives (5 << 16) | (2 << 24) = 0x02050000.
    g_options.display = ((dev & 0xF) << 16) | ((opt & 0x1F) << 24);
    return 1;
}
