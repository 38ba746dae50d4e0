/*
 * Blocks until 'y', 'n' or a blank is typed, or a user break is counted, polling for a break on
 * every pass.
 */
#include "diagnostics/framework/YesNoKey.h"

#include "diagnostics/framework/UserBreak.h"

#include "host/dos/Keyboard.h"

#include "base/AsciiCase.h"

int wait_yes_no_key()
{
    for (;;) {
        while (!dos::key_available() && !poll_user_break(1)) {
        }
        if (poll_user_break(1))
            return 255;
        // Only the low byte of the key code is kept and lower-cased; any other key is read and
        // dropped.
        const int key = static_cast<unsigned char>(AsciiLower(static_cast<char>(dos::read_key() & 0xFF)));
        if (key == 'y' || key == 'n' || key == ' ')
            return key;
    }
}
