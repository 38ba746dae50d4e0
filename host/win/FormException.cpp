/*
 * Builds the fixed wording of the two exceptions that have factory functions, so every thrower of
 * these cases reports them in the same form.
 */
#include "host/win/FormException.h"

#include <cstdio>

EListError EListError::OutOfBounds(int index)
{
    // 64 bytes hold the fixed text plus any int's sign and digits.
    char message[64];
    std::snprintf(message, sizeof message, "List index out of bounds (%d)", index);
    return EListError(message);
}

EReadError EReadError::InvalidPropertyValue(const std::string& property, const std::string& why)
{
    return EReadError("Invalid property value of " + property + ": " + why);
}
