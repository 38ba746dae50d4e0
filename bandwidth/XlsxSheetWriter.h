#pragma once
// Writes a laid-out worksheet as the one sheet of a new workbook file (libxlsxwriter).

#include "bandwidth/SheetModel.h"

#include <string>

// Writes the workbook to `path` with one sheet of that name (UTF-8). Returns an empty text
// on success, else the reason the file could not be written.
std::string WriteXlsxWorkbook(const SheetModel& sheet, const std::string& sheetName,
                              const std::string& path);
