/*
 * Keeps the folder part of the program's path in one fixed buffer and puts it before file names.
 * An empty buffer leaves names as given, relative to the current folder. set_program_folder clears
 * the buffer first, so any failed set leaves the current folder.
 */
#include "diagnostics/framework/ProgramFolder.h"

#include <cstdio>
#include <cstring>

namespace {

char g_program_folder[FILE_NAME_SIZE] = "";

} // namespace

void set_program_folder(const char* program_path)
{
    reset_program_folder();
    if (program_path == nullptr)
        return;
    const char* slash = std::strrchr(program_path, '/');
    const char* backslash = std::strrchr(program_path, '\\');
    const char* end = slash > backslash ? slash : backslash;
    if (end == nullptr)
        return;
    // The length includes the separator: for "C:\DIAG\PRAX.EXE" the folder kept is "C:\DIAG\", 8
    // characters.
    const std::size_t length = static_cast<std::size_t>(end - program_path) + 1;
    // The check uses >= so that the NUL still fits in the buffer.
    if (length >= FILE_NAME_SIZE)
        return;
    std::memcpy(g_program_folder, program_path, length);
    g_program_folder[length] = '\0';
}

void reset_program_folder()
{
    g_program_folder[0] = '\0';
}

int program_file_path(const char* name, char (&out)[FILE_NAME_SIZE])
{
    out[0] = '\0';
    if (name == nullptr)
        return 0;
    const int length = std::snprintf(out, FILE_NAME_SIZE, "%s%s", g_program_folder, name);
    // snprintf returns the length it would have written, so a value at or over the buffer size
    // means the path was cut; the cut text is discarded.
    if (length < 0 || static_cast<std::size_t>(length) >= FILE_NAME_SIZE) {
        out[0] = '\0';
        return 0;
    }
    return 1;
}
