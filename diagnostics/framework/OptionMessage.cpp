/*
 * Formats an option error into a fixed buffer and sends it to standard error, cutting off text
 * that does not fit.
 */
#include "diagnostics/framework/OptionMessage.h"

#include "diagnostics/framework/Output.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

void option_message(const char* format, ...)
{
    char buffer[OPTION_MESSAGE_BUFFER];
    va_list args;
    va_start(args, format);
    const int formatted = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (formatted < 0)
        return;
    // vsnprintf returns the length of the full text, so a longer text is clamped to the sizeof
    // buffer - 1 characters actually stored.
    const std::size_t length =
        static_cast<std::size_t>(formatted) < sizeof buffer ? static_cast<std::size_t>(formatted) : sizeof buffer - 1;
    error_write(std::string_view(buffer, length));
}
