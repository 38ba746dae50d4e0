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
    if (length >= FILE_NAME_SIZE)
        return 0;
    std::memcpy(buffer, name, length + 1);
    return 1;
}
