#include "diagnostics/checks/VesaTests.h"

#include <cstdio>
#include <map>
#include <string>

const char* vesa_error_status_description(std::uint16_t error_status)
{
    // The framework keeps a failing point's description by pointer until the run's final
    // report, so each text is made once and kept; its content depends on the status alone.
    static std::map<std::uint16_t, std::string> texts;
    auto [it, added] = texts.try_emplace(error_status);
    if (added) {
        char text[40];
        std::snprintf(text, sizeof text, "ESR error detected (0x%.4X)", error_status);
        it->second = text;
    }
    return it->second.c_str();
}
