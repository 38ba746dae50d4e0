#pragma once
// Writes a laid-out worksheet as the one sheet of a new workbook file (libxlsxwriter).

#include "bandwidth/SheetModel.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Writes the workbook to `path` with one sheet of that name (UTF-8). Returns an empty text
// on success, else the reason the file could not be written.
std::string WriteXlsxWorkbook(const SheetModel& sheet, const std::string& sheetName,
                              const std::string& path);

// The same workbook as bytes, for writers that put them in place themselves. The library
// writes only to a file it opens by name, so the file is made in a fresh folder of this
// process's own (mode 0700, under TMPDIR or /tmp: no other user can put a name there), read
// back (at most MaxWorkbookBytes) and removed with its folder. Returns an empty text and the
// bytes on success, else the reason.
constexpr std::size_t MaxWorkbookBytes = std::size_t(64) << 20;
std::string MakeXlsxWorkbook(const SheetModel& sheet, const std::string& sheetName,
                             std::vector<std::uint8_t>& bytes);
