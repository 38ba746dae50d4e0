#pragma once
// The video BIOS tests: bios_info (what the BIOS reports about itself and the VESA modes it
// offers) and bios_crc (the option-ROM signature and checksum).
//   BiosInfoTest.cpp  test_bios_info and its subtests, print_extended_bios_info
//   BiosCrcTest.cpp   test_bios_crc, vbios_crc_subtest

int vbios_information_subtest();
int vbios_vesa_modes_subtest();
int vbios_crc_subtest();
// With xbios on, logs and shows the two description texts of the "$VBT" table's data
// block; returns how many it did not find (1 without a table, 0 with xbios off).
int print_extended_bios_info();
