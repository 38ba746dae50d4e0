#include "diagnostics/device/CrcFile.h"

#include "diagnostics/framework/OptionRecord.h"

#include "base/OutputFile.h"
#include "base/RegularFile.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

enum class FileState { missing, read_only, writable };

FileState file_state(const char* file_name)
{
    if (!file_name)
        return FileState::missing;
    // Only a regular file (or /dev/null and the like) is a CRC file: a device or a FIFO of
    // that name counts as missing, and is neither read nor written.
    switch (ClassifyOutputPath(file_name)) {
    case OutputPathKind::Missing:
    case OutputPathKind::Refused:
        return FileState::missing;
    case OutputPathKind::Stream:
        return FileState::writable;
    case OutputPathKind::Regular:
        break;
    }
    struct stat info {};
    if (::stat(file_name, &info) != 0)
        return FileState::missing;
    // The DOS read-only attribute: nobody may write the file.
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ? FileState::read_only : FileState::writable;
}

// Reads one hexadecimal value as "%lx" does (blanks and line ends before it skipped);
// false at the end or at text that is no number.
bool read_hex(const char*& p, unsigned long long& value)
{
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    if (!std::isxdigit(static_cast<unsigned char>(*p)) && *p != '+' && *p != '-')
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoull(p, &end, 16);
    if (end == p)
        return false;
    p = end;
    return true;
}

int append_as_written(const char* file_name, std::uint32_t key, std::uint16_t mode, std::uint32_t crc,
                      std::uint32_t* stored)
{
    if (crc_file_append(file_name, key, mode, crc)) {
        if (stored)
            *stored = crc;
        return CRC_CHECK_MATCH;
    }
    if (stored)
        *stored = 0;
    return file_state(file_name) == FileState::read_only ? CRC_CHECK_READ_ONLY : CRC_CHECK_MISSING;
}

// The records of the file: a regular file of at most CRC_FILE_LIMIT bytes; nullopt otherwise.
std::optional<std::string> read_records(const char* file_name)
{
    if (!file_name)
        return std::nullopt;
    RegularTextRead read = ReadRegularTextFile(file_name, CRC_FILE_LIMIT);
    if (!read.Ok())
        return std::nullopt;
    return std::move(read.text);
}

} // namespace

int crc_file_append(const char* file_name, std::uint32_t key, std::uint32_t mode, std::uint32_t crc)
{
    if (!file_name)
        return 0;
    const OutputFileOpen opened = OpenOutputFile(file_name, OutputFileMode::Append);
    if (!opened.Ok())
        return 0;
    std::FILE* file = opened.file;
    const int written = std::fprintf(file, "%08lx %04x %08lx\r\n", static_cast<unsigned long>(key),
                                     static_cast<unsigned>(mode), static_cast<unsigned long>(crc));
    const bool closed = std::fclose(file) == 0;
    return written > 0 && closed ? 1 : 0;
}

std::uint32_t crc_file_lookup(const char* file_name, std::uint32_t key, std::uint32_t mode, int* found)
{
    if (found)
        *found = 0;
    const std::optional<std::string> records = read_records(file_name);
    if (!records)
        return 0;
    const std::string& text = *records;

    std::uint32_t result = 0;
    const char* p = text.c_str();
    unsigned long long record_key = 0, record_mode = 0, record_crc = 0;
    while (read_hex(p, record_key) && read_hex(p, record_mode) && read_hex(p, record_crc)) {
        if (record_key == key && (record_mode & 0xFFFF) == (mode & 0xFFFF)) {
            result = static_cast<std::uint32_t>(record_crc);
            if (found)
                *found = 1;
        }
    }
    return result;
}

int crc_file_check(const char* file_name, std::uint32_t key, std::uint16_t mode, std::uint32_t crc,
                   std::uint32_t* stored)
{
    const std::uint8_t crc_file_mode = g_options.crc_file_mode;
    if (stored)
        *stored = 0;
    const FileState state = file_state(file_name);
    if (state == FileState::missing)
        return CRC_CHECK_MISSING;
    if (state == FileState::read_only && (crc_file_mode == CRC_FILE_CREATE || crc_file_mode == CRC_FILE_ADD))
        return CRC_CHECK_READ_ONLY;

    // A file that cannot be read (too large, or a stream such as /dev/null) holds no records
    // to compare with.
    if ((crc_file_mode == CRC_FILE_READ || crc_file_mode == CRC_FILE_AUTO) && !read_records(file_name))
        return CRC_CHECK_MISSING;

    int found = 0;
    std::uint32_t record = 0;
    switch (crc_file_mode) {
    case CRC_FILE_READ:
        // A missing record is no match, whatever the computed CRC.
        record = crc_file_lookup(file_name, key, mode, &found);
        if (stored)
            *stored = record;
        return found && record == crc ? CRC_CHECK_MATCH : CRC_CHECK_MISMATCH;
    case CRC_FILE_CREATE:
    case CRC_FILE_ADD:
        return append_as_written(file_name, key, mode, crc, stored);
    case CRC_FILE_AUTO:
        record = crc_file_lookup(file_name, key, mode, &found);
        if (found) {
            if (stored)
                *stored = record;
            return record == crc ? CRC_CHECK_MATCH : CRC_CHECK_MISMATCH;
        }
        return append_as_written(file_name, key, mode, crc, stored);
    default:
        return CRC_CHECK_MATCH;
    }
}
