/*
 * Builds the single refusal message for a path too long for MaxPath.
 */
#include "base/PathLimit.h"

std::string DescribeLongPath(std::string_view path)
{
    return std::string(path) + ": the path is longer than " + std::to_string(MaxPath - 1) + " characters";
}
