#pragma once
// The file names the program uses, each in a 256-byte buffer: the INI file and the log
// file (both changeable by options) and the fixed metrics and CRC file names.

#include "host/dos/RunFiles.h"

#include <cstddef>
#include <vector>

inline constexpr std::size_t FILE_NAME_SIZE = 256;

inline constexpr const char DEFAULT_INI_FILE_NAME[] = "PRAXOTEK.INI";
inline constexpr const char DEFAULT_LOG_FILE_NAME[] = "PRAXOTEK.LOG";
inline constexpr const char METRICS_FILE_NAME[] = "METRICS.LOG";
inline constexpr const char CRC_FILE_NAME[] = "PRAXOTEK.CRC";

struct OptionFileNames {
    char ini[FILE_NAME_SIZE];
    char log[FILE_NAME_SIZE];
    char metrics[FILE_NAME_SIZE];
    char crc[FILE_NAME_SIZE];
};

// The program's file names.
extern OptionFileNames g_file_names;

// Puts the four names back to their start values.
void reset_file_names();

// Copies `name` into a name buffer; returns 0 (leaving the buffer as it was) when the name
// is null or does not fit with its NUL.
int set_file_name(char (&buffer)[FILE_NAME_SIZE], const char* name);

// The program's files that it reads (the INI file, the CRC file, which it also rewrites as
// its job), and those with the files it only writes (the log, the metrics file), each by
// what the program calls it: the outputs of the run never replace one of the inputs, and
// the simulated PC's screen dump replaces none of them (host/dos RunFiles.h).
std::vector<dos::run_file> program_input_files();
std::vector<dos::run_file> program_run_files();
