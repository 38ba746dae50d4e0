#pragma once
// The message box that the Single Mode page shows for the engine's verdict on one pair,
// by the platform's id: its text, caption and icon, or none.

#include <cstdint>
#include <optional>
#include <string>

#include "host/win/WinTypes.h"

struct VerdictMessage {
    std::string text;
    std::string caption;
    UINT icon = 0; // MB_ICON*
};

// The box for a verdict; none for a verdict that has no message (8, above 10, and 6 and 9
// on platforms outside 6 to 15).
std::optional<VerdictMessage> MessageForVerdict(std::int32_t verdict, std::int32_t platformId);

// The text of every failure to determine support.
constexpr const char* kUndeterminedText = "Error determining if display is suppported";
