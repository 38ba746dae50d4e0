#pragma once
// PCI configuration access through mechanism #1: the address port 0xCF8 and the data port
// 0xCFC. Address: bit 31 enable, bits 23-16 bus, 15-11 device, 10-8 function, 7-0 register.
// Every access leaves the address port with bit 31 clear. Writes hold interrupts disabled
// for the whole sequence; reads do not. The readers and the writer return 1.

#include <cstdint>

void pci_write_address(uint32_t address);
uint32_t pci_read_data();

int pci_read_config_dword(uint16_t bus, uint16_t device, uint16_t function, uint16_t reg, uint32_t* value);
int pci_read_config_word(uint16_t bus, uint16_t device, uint16_t function, uint16_t reg, uint16_t* value);
int pci_read_config_byte(uint16_t bus, uint16_t device, uint16_t function, uint16_t reg, uint8_t* value);
int pci_write_config_dword(uint16_t bus, uint16_t device, uint16_t function, uint16_t reg, uint32_t value);

// Searches buses 0-255, devices 0-31 (function 0) for the identifiers; the first match
// (lowest bus, then device) wins. 1 when found.
int pci_find_device(uint16_t device_id, uint16_t vendor_id, uint16_t* bus, uint16_t* device);
