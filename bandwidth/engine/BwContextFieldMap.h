#pragma once
// The map from the platform data's dotted field names to the words of a context.

#include "bandwidth/engine/BwContext.h"

#include <cstddef>

// Number of names in the map (BwContextFieldMap.cpp counts its table).
extern const std::size_t BW_CONTEXT_FIELD_COUNT;

// Sets the field of that name (exact, case-sensitive) to the value truncated toward zero,
// keeping the low 32 bits of the integer; a bit field takes as many low bits as it is
// wide and keeps the other bits of its word. False, and nothing changed, for an unknown
// name.
bool BwSetContextField(BW_CONTEXT& context, const char* name, double value);
