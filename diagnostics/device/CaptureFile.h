#pragma once
// Command-capture files: every dword appended to a ring, 4 bytes little-endian each. The
// "kwt" form begins with a 52-byte header; "bin" has none. Files are numbered cmd_0000 to
// cmd_9998 and each ring object opens the next free number.

#include <array>
#include <cstdint>
#include <cstdio>

#include "host/dos/Backend.h"

constexpr std::size_t CAPTURE_HEADER_SIZE = 52;

// The 13 header dwords of a kwt capture, date and time taken from the given local time (the
// DOS clock's, when a capture is opened).
struct CaptureHeader {
    uint32_t signature = 0xE085000B;
    uint32_t version = 0x0500CCCC;
    char application[32] = "Vetrosk";
    uint32_t date = 0;   // (year << 16) | (month << 8) | day
    uint32_t time = 0;   // (hour << 24) | (minute << 16) | (second << 8)
    uint32_t reserved = 0;

    static CaptureHeader at(const dos::date_time& local);
    std::array<uint8_t, CAPTURE_HEADER_SIZE> bytes() const;
};

// Opens the next free capture file for the capture mode (1 bin, 2 kwt) in the current
// folder and, for kwt, writes the header. A name is free when nothing is there, not even a
// link (so a capture is always a new regular file). Gives null when the mode is neither or
// no name from cmd_0000 to cmd_9998 is free (a failed open counts as no free name).
std::FILE* open_capture_file(uint8_t mode);

// Appends one dword to a capture file, little-endian, and flushes it.
void capture_dword(std::FILE* file, uint32_t value);
