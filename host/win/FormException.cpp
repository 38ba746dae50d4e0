#include "host/win/FormException.h"

#include <cstdio>

EListError EListError::OutOfBounds(int index)
{
    char message[64];
    std::snprintf(message, sizeof message, "List index out of bounds (%d)", index);
    return EListError(message);
}
