/*
 * Holds the four program file names in fixed buffers and builds the labelled lists of input files
 * and run files from the current buffer contents.
 */
#include "diagnostics/framework/OptionFileNames.h"

#include <cstring>

OptionFileNames g_file_names = {
    "PRAXOTEK.INI", "PRAXOTEK.LOG", "METRICS.LOG", "PRAXOTEK.CRC"};

void reset_file_names()
{
    set_file_name(g_file_names.ini, DEFAULT_INI_FILE_NAME);
    set_file_name(g_file_names.log, DEFAULT_LOG_FILE_NAME);
    set_file_name(g_file_names.metrics, METRICS_FILE_NAME);
    set_file_name(g_file_names.crc, CRC_FILE_NAME);
}

int set_file_name(char (&buffer)[FILE_NAME_SIZE], const char* name)
{
    if (!name)
        return 0;
    const std::size_t length = std::strlen(name);
    // A name must be at most FILE_NAME_SIZE - 1 (255) characters so that its NUL fits too.
    if (length >= FILE_NAME_SIZE)
        return 0;
    // Copying length + 1 bytes brings the terminating NUL along.
    std::memcpy(buffer, name, length + 1);
    return 1;
}

std::vector<dos::run_file> program_input_files()
{
    return {{"the INI file", g_file_names.ini}, {"the CRC file", g_file_names.crc}};
}

std::vector<dos::run_file> program_run_files()
{
    // Run files are the input files followed by the log and the metrics file, each pointing at the
    // current name buffer.
    std::vector<dos::run_file> files = program_input_files();
    files.push_back({"the log file", g_file_names.log});
    files.push_back({"the metrics file", g_file_names.metrics});
    return files;
}
