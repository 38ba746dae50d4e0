#pragma once
// The memory information test: installed memory, the top of usable low memory, the memory
// reserved for the system management area (TSEG) and for graphics, and the memory
// technology and frequency, from the host bridge's message port (command written to
// configuration register 0xD0 of 0:0.0, result read from 0xD4), PCI configuration bytes and
// the chipset manager's stolen size.

#include <cstdint>

inline constexpr std::uint32_t MESSAGE_MEMORY_SIZE = 0xD0010000;
inline constexpr std::uint32_t MESSAGE_MEMORY_FREQUENCY = 0xD0010100;

int system_memory_subtest();
// The index into the frequency names for a frequency code (family 0x80000).
int memory_frequency_index(std::uint32_t code);
const char* memory_frequency_name(int index);
// The result of a message-port command.
std::uint32_t read_message_port(std::uint32_t command);
