#pragma once
// More PCI functions for the simulated PC, described by the configuration:
//
//   pci.function.B:D.F = VVVV:DDDD CCCCCC [word ...]
//
// B, D and F are the bus (0-255), device (0-31) and function (0-7) in decimal; VVVV:DDDD
// the vendor and device identifiers and CCCCCC the class code (class, sub-class,
// programming interface), all hexadecimal. The words that may follow:
//   multi                 header type bit 7 (a multi-function device)
//   caps=01,05,10         capabilities with these identifiers, in list order, 16 bytes
//                         apart from 0x40 on (at most 12; more is an error); a PCI Express
//                         capability (10) also puts an extended capability header at 0x100
//   rev=NN, irq=NN        revision and interrupt line (hexadecimal)
//   subsystem=VVVV:DDDD   subsystem vendor and identifier
//   rXXX=VALUE            any configuration dword at offset XXX (hexadecimal, a multiple of 4)
// A function at 0:0.0 or 0:2.0 replaces the platform's host bridge or graphics device.
//
//   pci.window = yes/no   no: the host bridge's register 0x60 keeps its base but not its
//                         enable bit, so nothing answers at the window's addresses
//
// The AGP host bridges 8086:7190 and 8086:7180 come with their AGP registers (aperture base
// 0x10, status 0xA4, command 0xA8, control 0xB0, aperture size 0xB4) set to working values;
// rXXX words change them.

#include "host/sim/Config.h"
#include "host/sim/Machine.h"

#include <string>

namespace sim {

void install_pci_topology(machine& m, config& settings);

// Adds one function from the text of a pci.function value; false with the reason for a
// malformed one.
bool add_described_function(machine& m, uint8_t bus, uint8_t device, uint8_t function, const std::string& text,
                            std::string& error);
// Adds one function whose configuration space a file holds (pci.config.B:D.F = FILE: the
// sysfs config format or an `lspci -x` dump, RealDataFiles.h); bytes past the file read 0
// and the command register's low three bits are writable.
bool add_function_from_file(machine& m, uint8_t bus, uint8_t device, uint8_t function, const std::string& path,
                            std::string& error);

}  // namespace sim
