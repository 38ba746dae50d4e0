#pragma once
// The program's main line, from break handling to the exit code. Files:
//   ProgramRoad.cpp    praxotek_main and the steps in their order
//   TestLoop.cpp       run_test_table in both orders
//   ExitCodes.cpp      the exit codes and the PCD mapping
//   TestTable.cpp      the test table
//   BusMaster.cpp      wa_BusMaster
//   StartupChecks.cpp  the six start-up checks and the CRC file's preparation
//   TextScreen.cpp     colouring the text screen

#include "diagnostics/framework/TestEntry.h"

#include <cstdint>
#include <span>

class DCtrl;

inline constexpr int EXIT_PASSED = 0;
inline constexpr int EXIT_USER_BREAK = 1;
inline constexpr int EXIT_FAILED = 2;

// Runs the program with its arguments on the installed DOS backend and returns its exit
// code (main exits with it). The framework's platform must be installed and the chipset
// manager built before.
int praxotek_main(int argc, const char* const* argv);

// Runs the enabled rows that have a handler: in table order up to the first stop
// (test_order 0), or by order number 1 to 255, every row of a number running before the
// stop ends the loop (test_order 1). Returns 1 when the run was stopped.
int run_test_table(std::span<TestEntry> table, DCtrl& displays, std::uint32_t test_order);

// With the oem PCD flag: the harness code for an exit code and the word that names it
// ("Pass" 1, "User Break" 6, "Failed" 2, "Other Error" unchanged).
int pcd_exit_code(int exit_code, const char** word);
