#pragma once
// The registry file's text (LF line ends; CR LF is accepted when reading):
//   ; comment lines and empty lines are ignored
//   [HKEY_LOCAL_MACHINE\Software\Quarn\Ostrave\Zul]     one line per key, parents implied
//   "DatPath"="C:\data\last.dat"                          a string value (REG_SZ)
//   @="MultiSelectionBox Object"                          the key's unnamed value
//   "Count"=dword:0000002A                                a REG_DWORD, hexadecimal
//   "Blob"=hex(3):01,02,FF                                any other type: its number, bytes
//   "Path"=expand:"%25HOME%25/x"                          a REG_EXPAND_SZ
// In key lines and quoted texts the bytes '%', '"', ']' and those below 0x20 or equal to
// 0x7F are written as "%" and two hexadecimal digits; strings are stored without their
// final NUL. Every other byte stands for itself (texts are code page 1252).

#include "host/win/RegistryTree.h"

#include <string>

namespace registry __attribute__((visibility("hidden"))) {

// The whole file's text for the tree: a comment line, then every key that holds values or
// sub-keys, in name order.
std::string FormatTree(const RegTree& tree);
// Parses a whole file into `tree`; on failure `error` tells the line and the reason.
bool ParseTree(const std::string& text, RegTree& tree, std::string& error);

} // namespace registry
